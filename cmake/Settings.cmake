# Build settings: every host, address and account name of a build. Defaults sit
# on reserved example domains so no real host is ever built in.
set(WENDREL_ORG_HOST "www.example.org" CACHE STRING "The organisation's web host")
set(WENDREL_MENU_TITLE "Valdren Vosk" CACHE STRING "Drawer title")
set(WENDREL_MENU_SUBTITLE "${WENDREL_ORG_HOST}" CACHE STRING "Drawer subtitle")
set(WENDREL_API_URL "http://${WENDREL_ORG_HOST}/public/api/v0/" CACHE STRING "Content API base address")
set(WENDREL_FACEBOOK_URL "http://m.facebook.example.com/valdrenvosk" CACHE STRING "Facebook page")
set(WENDREL_TWITTER_SCREEN_NAME "valdrenvosk" CACHE STRING "Twitter screen name")
set(WENDREL_TWITTER_URL "https://mobile.twitter.example.com/valdrenvosk" CACHE STRING "Twitter page")
set(WENDREL_WEBSITE_URL "http://${WENDREL_ORG_HOST}/" CACHE STRING "Website")
set(WENDREL_YOUTUBE_URL "http://m.youtube.example.com/user/valdrenvosk" CACHE STRING "YouTube channel")
set(WENDREL_YOUTUBE_USER "valdrenvosk" CACHE STRING "YouTube user name")

set(WENDREL_SETTING_DEFINITIONS
    WENDREL_VERSION="${PROJECT_VERSION}"
    WENDREL_MENU_TITLE="${WENDREL_MENU_TITLE}"
    WENDREL_MENU_SUBTITLE="${WENDREL_MENU_SUBTITLE}"
    WENDREL_API_URL="${WENDREL_API_URL}"
    WENDREL_FACEBOOK_URL="${WENDREL_FACEBOOK_URL}"
    WENDREL_TWITTER_SCREEN_NAME="${WENDREL_TWITTER_SCREEN_NAME}"
    WENDREL_TWITTER_URL="${WENDREL_TWITTER_URL}"
    WENDREL_WEBSITE_URL="${WENDREL_WEBSITE_URL}"
    WENDREL_YOUTUBE_URL="${WENDREL_YOUTUBE_URL}"
    WENDREL_YOUTUBE_USER="${WENDREL_YOUTUBE_USER}"
)
