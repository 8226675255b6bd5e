# The seed database: built by wendrel-seed from schema.sql and the content
# below into the build tree, and packaged as :/assets/database/base.db.
set(WENDREL_SEED_DIR ${CMAKE_CURRENT_BINARY_DIR}/seed)
set(WENDREL_SEED_DB ${WENDREL_SEED_DIR}/database/base.db)
set(WENDREL_SEED_SCHEMA ${CMAKE_CURRENT_SOURCE_DIR}/database/schema.sql)
# The shipped content is the content API's fixture data (posts, pages with their
# blocks, labels and images, galleries, teachers, types), stored through the
# reader's own stores so the seed always fits the schema and the mappings.
set(WENDREL_SEED_CONTENT_DIR ${PROJECT_SOURCE_DIR}/tests/fixtures/corvane)
file(GLOB_RECURSE WENDREL_SEED_CONTENT CONFIGURE_DEPENDS ${WENDREL_SEED_CONTENT_DIR}/*)

add_custom_command(
    OUTPUT ${WENDREL_SEED_DB}
    COMMAND wendrel-seed
        --schema ${WENDREL_SEED_SCHEMA}
        --content ${WENDREL_SEED_CONTENT_DIR}
        --output ${WENDREL_SEED_DB}
    DEPENDS wendrel-seed ${WENDREL_SEED_SCHEMA} ${WENDREL_SEED_CONTENT}
    COMMENT "Building the seed database"
    VERBATIM)

qt_add_resources(wendrel_assets "wendrel_seed"
    PREFIX "/assets"
    BASE ${WENDREL_SEED_DIR}
    FILES ${WENDREL_SEED_DB})
