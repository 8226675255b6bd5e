-- The content database shipped with the reader. Column order matters: the
-- sync record and the label affiliation are inserted by position, and every
-- store lists its columns in this order.
--
-- Types: ids are texts (the back end's GUIDs, the feeds' id strings); counts,
-- sizes and flags are integers; the feeds' own date texts are kept as texts
-- and compare as such. The three dates the reader reads back as date values
-- are declared DATETIME and hold the instant as ISO 8601 UTC text with
-- milliseconds ("2024-03-01T08:00:00.000Z"): exact, and sorted in time order.
-- Columns stored "as is" whose kind the back end does not fix are
-- NUMERIC, so numbers stay numbers and texts stay texts.
-- Every table keeps its rowid: the stores put it first in each row.
-- A change here needs a new version number (VERSION in CMakeLists.txt): a
-- stored file of another version is replaced by the new seed at start.

CREATE TABLE app_versions (
    version TEXT
);

CREATE TABLE app_syncs (
    date_updated DATETIME,
    resource TEXT NOT NULL PRIMARY KEY,
    rows_processed INTEGER
);

CREATE TABLE posts (
    id TEXT PRIMARY KEY,
    type_id TEXT,
    type_name TEXT,
    type_title TEXT,
    url TEXT,
    date_featured TEXT,
    date_updated TEXT,
    date_written DATETIME,
    date_display_from TEXT,
    date_display_to TEXT,
    date_written_to TEXT,
    date_written_is_all_day INTEGER,
    name TEXT,
    title TEXT,
    subtitle TEXT,
    byline TEXT,
    content TEXT,
    abstract TEXT,
    files_json TEXT,
    youtubes_json TEXT,
    image_id TEXT,
    image_abstract TEXT,
    image_content TEXT,
    image_normal_id TEXT,
    image_normal_height INTEGER,
    image_normal_url TEXT,
    image_normal_width INTEGER,
    image_thumb_id TEXT,
    image_thumb_height INTEGER,
    image_thumb_url TEXT,
    image_thumb_width INTEGER
);
CREATE INDEX posts_by_date_written ON posts (date_written);
CREATE INDEX posts_by_type ON posts (type_id, date_written);
CREATE INDEX posts_by_date_featured ON posts (date_featured);
CREATE INDEX posts_featured_by_type ON posts (type_id, date_featured);
CREATE INDEX posts_by_name ON posts (LOWER(name));

CREATE TABLE posts_and_features (
    post_id TEXT,
    feature TEXT,
    date_featured TEXT,
    date_featured_to TEXT,
    PRIMARY KEY (post_id, feature)
);
CREATE INDEX posts_and_features_by_feature ON posts_and_features (feature, post_id);
CREATE INDEX posts_and_features_by_date ON posts_and_features (feature, date_featured);

CREATE TABLE posts_and_labels (
    post_id TEXT,
    label_id TEXT,
    PRIMARY KEY (post_id, label_id)
);
CREATE INDEX posts_and_labels_by_label ON posts_and_labels (label_id, post_id);

-- The order of the posts of a label: one row per label link whose post is
-- stored, with the post's date and rowid beside the label, so a label's
-- posts newest first are one walk down an index that stops at the list's
-- limit. Kept by the triggers below whoever writes the two tables; each
-- write first drops what it replaces, so an INSERT OR REPLACE (whose
-- deletes fire no trigger) leaves no stale row either.
CREATE TABLE posts_by_label (
    label_id TEXT,
    date_written DATETIME,
    post_rowid INTEGER,
    post_id TEXT
);
CREATE INDEX posts_by_label_in_order ON posts_by_label (label_id, date_written, post_rowid);
CREATE INDEX posts_by_label_by_post ON posts_by_label (post_id, label_id);

-- What posts_by_label holds for the links and posts that a trigger names.
CREATE VIEW posts_by_label_rows AS
    SELECT pl.label_id AS label_id, p.date_written AS date_written, p.rowid AS post_rowid,
           p.id AS post_id
    FROM posts_and_labels AS pl JOIN posts AS p ON p.id = pl.post_id;

CREATE TRIGGER posts_by_label_link_added AFTER INSERT ON posts_and_labels
BEGIN
    DELETE FROM posts_by_label WHERE post_id = new.post_id AND label_id = new.label_id;
    INSERT INTO posts_by_label SELECT * FROM posts_by_label_rows
        WHERE post_id = new.post_id AND label_id = new.label_id;
END;

CREATE TRIGGER posts_by_label_link_changed AFTER UPDATE ON posts_and_labels
BEGIN
    DELETE FROM posts_by_label WHERE post_id IN (old.post_id, new.post_id)
        AND label_id IN (old.label_id, new.label_id);
    INSERT INTO posts_by_label SELECT * FROM posts_by_label_rows
        WHERE post_id IN (old.post_id, new.post_id) AND label_id IN (old.label_id, new.label_id);
END;

CREATE TRIGGER posts_by_label_link_gone AFTER DELETE ON posts_and_labels
BEGIN
    DELETE FROM posts_by_label WHERE post_id = old.post_id AND label_id = old.label_id;
END;

CREATE TRIGGER posts_by_label_post_added AFTER INSERT ON posts
BEGIN
    DELETE FROM posts_by_label WHERE post_id = new.id;
    INSERT INTO posts_by_label SELECT * FROM posts_by_label_rows WHERE post_id = new.id;
END;

-- A sync's update sets every column; only a new date or id moves the rows.
CREATE TRIGGER posts_by_label_post_changed AFTER UPDATE OF id, date_written ON posts
WHEN new.id IS NOT old.id OR new.date_written IS NOT old.date_written
BEGIN
    DELETE FROM posts_by_label WHERE post_id IN (old.id, new.id);
    INSERT INTO posts_by_label SELECT * FROM posts_by_label_rows WHERE post_id IN (old.id, new.id);
END;

CREATE TRIGGER posts_by_label_post_gone AFTER DELETE ON posts
BEGIN
    DELETE FROM posts_by_label WHERE post_id = old.id;
END;

-- A hidden page (display_in_menus 0) is absent to the record finder, so a
-- record sync inserts it again: the new row replaces the stored one instead
-- of failing the whole answer.
CREATE TABLE pages (
    id TEXT PRIMARY KEY ON CONFLICT REPLACE,
    type_id TEXT,
    type_name TEXT,
    type_title TEXT,
    date_order_by NUMERIC,
    name TEXT,
    title TEXT,
    display_in_menus INTEGER,
    parent_id TEXT,
    parent_title TEXT,
    parent_name TEXT,
    redirect_id TEXT,
    redirect_name TEXT,
    redirect_url TEXT,
    is_parent INTEGER,
    is_child INTEGER,
    is_leaf INTEGER,
    child_count INTEGER,
    steps NUMERIC,
    path TEXT,
    url TEXT
);
CREATE INDEX pages_in_tree_order ON pages (display_in_menus, steps, path);
CREATE INDEX pages_by_parent ON pages (parent_id, date_order_by);
CREATE INDEX pages_by_type ON pages (type_name, steps, path);
CREATE INDEX pages_by_name ON pages (LOWER(name));

-- url holds the number 0 when the back end gives none.
CREATE TABLE pages_and_post_types (
    page_id TEXT,
    page_name TEXT,
    page_title TEXT,
    type_id TEXT,
    type_name TEXT,
    type_title TEXT,
    group_id TEXT,
    group_title TEXT,
    url NUMERIC,
    PRIMARY KEY (page_id, type_id)
);
CREATE INDEX pages_and_post_types_by_page ON pages_and_post_types (page_id, page_title, type_title);
CREATE INDEX pages_and_post_types_by_page_name ON pages_and_post_types (page_name, page_title, type_title);
CREATE INDEX pages_and_post_types_by_page_title ON pages_and_post_types (page_title, type_title);

CREATE TABLE teachers (
    id TEXT PRIMARY KEY,
    name TEXT,
    title TEXT,
    name_last TEXT,
    name_first TEXT,
    name_full TEXT,
    email TEXT,
    url TEXT,
    image_id TEXT,
    image_abstract TEXT,
    image_content TEXT,
    image_normal_id TEXT,
    image_normal_height INTEGER,
    image_normal_url TEXT,
    image_normal_width INTEGER,
    image_thumb_id TEXT,
    image_thumb_height INTEGER,
    image_thumb_url TEXT,
    image_thumb_width INTEGER
);
CREATE INDEX teachers_in_order ON teachers (title, name);

CREATE TABLE types (
    id TEXT PRIMARY KEY,
    name TEXT,
    title TEXT,
    parent_id TEXT,
    parent_name TEXT,
    parent_title TEXT,
    singular TEXT,
    plural TEXT,
    content TEXT,
    weight INTEGER
);
CREATE INDEX types_in_order ON types (parent_title, title);

CREATE TABLE blocks (
    id TEXT,
    group_id TEXT,
    group_date_order_by NUMERIC,
    group_name TEXT,
    group_title TEXT,
    page_id TEXT,
    page_name TEXT,
    page_title TEXT,
    date_updated TEXT,
    name TEXT,
    title TEXT,
    content TEXT,
    url TEXT,
    weight INTEGER,
    image_original_id TEXT,
    image_original_size INTEGER,
    image_original_height INTEGER,
    image_original_width INTEGER,
    image_original_url TEXT,
    image_thumb_id TEXT,
    image_thumb_height INTEGER,
    image_thumb_width INTEGER,
    image_thumb_url TEXT,
    image_context_id TEXT,
    image_context_height INTEGER,
    image_context_width INTEGER,
    image_context_url TEXT,
    image_display_id TEXT,
    image_display_height INTEGER,
    image_display_width INTEGER,
    image_display_url TEXT,
    image_gallery_id TEXT,
    image_gallery_height INTEGER,
    image_gallery_width INTEGER,
    image_gallery_url TEXT,
    PRIMARY KEY (id, group_id, page_id)
);
CREATE INDEX blocks_in_order ON blocks (group_date_order_by, weight);
CREATE INDEX blocks_by_page ON blocks (page_id, group_date_order_by, weight);

CREATE TABLE labels (
    id TEXT,
    name TEXT,
    title TEXT,
    type_id TEXT,
    type_name TEXT,
    type_title TEXT,
    group_id TEXT,
    group_date_order_by NUMERIC,
    group_name TEXT,
    group_title TEXT,
    page_id TEXT,
    page_name TEXT,
    page_title TEXT,
    singular TEXT,
    plural TEXT,
    content TEXT,
    abstract TEXT,
    PRIMARY KEY (id, group_id, page_id)
);
CREATE INDEX labels_in_order ON labels (type_title, title);
CREATE INDEX labels_by_page ON labels (page_id, type_title, title);

CREATE TABLE images (
    id TEXT,
    group_id TEXT,
    group_date_order_by NUMERIC,
    group_name TEXT,
    group_title TEXT,
    page_id TEXT,
    page_name TEXT,
    page_title TEXT,
    date_featured TEXT,
    date_updated TEXT,
    filename TEXT,
    title TEXT,
    content TEXT,
    abstract TEXT,
    weight INTEGER,
    sizes_original_id TEXT,
    sizes_original_size INTEGER,
    sizes_original_height INTEGER,
    sizes_original_width INTEGER,
    sizes_original_url TEXT,
    sizes_thumb_id TEXT,
    sizes_thumb_height INTEGER,
    sizes_thumb_width INTEGER,
    sizes_thumb_url TEXT,
    sizes_context_id TEXT,
    sizes_context_height INTEGER,
    sizes_context_width INTEGER,
    sizes_context_url TEXT,
    sizes_display_id TEXT,
    sizes_display_height INTEGER,
    sizes_display_width INTEGER,
    sizes_display_url TEXT,
    sizes_gallery_id TEXT,
    sizes_gallery_height INTEGER,
    sizes_gallery_width INTEGER,
    sizes_gallery_url TEXT,
    PRIMARY KEY (id, group_id, page_id)
);
CREATE INDEX images_in_order ON images (group_date_order_by DESC, weight ASC);
CREATE INDEX images_by_page ON images (page_id, group_date_order_by DESC, weight ASC);

CREATE TABLE flickr_photos (
    id TEXT PRIMARY KEY,
    owner TEXT,
    owner_name TEXT,
    secret TEXT,
    server TEXT,
    farm NUMERIC,
    date_taken TEXT,
    title TEXT,
    description TEXT,
    height INTEGER,
    width INTEGER,
    url TEXT,
    url_share TEXT
);
CREATE INDEX flickr_photos_in_order ON flickr_photos (date_taken DESC, id ASC);

CREATE TABLE youtube_playlists (
    id TEXT PRIMARY KEY,
    date_published TEXT,
    date_updated TEXT,
    author TEXT,
    title TEXT,
    description TEXT,
    image_height INTEGER,
    image_url TEXT,
    image_width INTEGER,
    video_count INTEGER
);
CREATE INDEX youtube_playlists_in_order ON youtube_playlists (date_updated DESC, id ASC);

-- playlist_id is the text "NULL" for the uploads feed, never an SQL null.
CREATE TABLE youtube_videos (
    id TEXT,
    playlist_id TEXT,
    date_published TEXT,
    date_updated TEXT,
    author TEXT,
    title TEXT,
    description TEXT,
    keywords TEXT,
    duration INTEGER,
    image_height INTEGER,
    image_url TEXT,
    image_width INTEGER,
    rating_average REAL,
    rating_num_raters INTEGER,
    favorite_count INTEGER,
    view_count INTEGER,
    position INTEGER,
    PRIMARY KEY (id, playlist_id)
);
CREATE INDEX youtube_videos_in_order ON youtube_videos (date_published DESC, id ASC);
CREATE INDEX youtube_videos_by_playlist ON youtube_videos (playlist_id, date_published DESC, id ASC);

CREATE TABLE tweets (
    id TEXT PRIMARY KEY,
    url TEXT,
    date_created DATETIME,
    title TEXT,
    title_as_html TEXT,
    user_id INTEGER,
    user_name TEXT,
    user_screen_name TEXT,
    in_reply_to_user_id INTEGER,
    in_reply_to_screen_name TEXT,
    profile_image_url TEXT,
    profile_image_url_normal TEXT,
    profile_image_url_bigger TEXT,
    is_retweet INTEGER,
    retweet_user_id INTEGER,
    retweet_user_name TEXT,
    retweet_screen_name TEXT
);
CREATE INDEX tweets_in_order ON tweets (date_created DESC);
