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

# Endpoint hosts of the social services, the video site, sharing and maps.
set(WENDREL_FLICKR_API_HOST "api.flickr.example.com" CACHE STRING "Flickr API host")
set(WENDREL_FLICKR_WEB_HOST "www.flickr.example.com" CACHE STRING "Flickr web host")
set(WENDREL_YOUTUBE_FEED_HOST "gdata.youtube.example.com" CACHE STRING "YouTube data-feed host")
set(WENDREL_VIDEO_MOBILE_HOST "m.youtube.example.com" CACHE STRING "Video site mobile host")
set(WENDREL_VIDEO_WEB_HOST "www.youtube.example.com" CACHE STRING "Video site web host")
set(WENDREL_VIDEO_THUMBNAIL_HOST "img.youtube.example.com" CACHE STRING "Video thumbnail host")
set(WENDREL_TWITTER_API_HOST "api.twitter.example.com" CACHE STRING "Twitter API host")
set(WENDREL_TWITTER_WEB_HOST "twitter.example.com" CACHE STRING "Twitter web host")
set(WENDREL_FACEBOOK_SHARE_HOST "www.facebook.example.com" CACHE STRING "Facebook share page host")
set(WENDREL_TWITTER_SHARE_HOST "twitter.example.com" CACHE STRING "Twitter tweet page host")
set(WENDREL_MAP_SEARCH_HOST "maps.example.com" CACHE STRING "Map search host")

# The back end's content-type ids used by the menu (GUID texts), and the id of
# the galleries' parent page.
set(WENDREL_CONTENT_TYPE_1  "0b8f4a10-1c2d-4e3f-8a01-000000000001" CACHE STRING "Content type 1")
set(WENDREL_CONTENT_TYPE_2  "0b8f4a10-1c2d-4e3f-8a01-000000000002" CACHE STRING "Content type 2")
set(WENDREL_CONTENT_TYPE_3  "0b8f4a10-1c2d-4e3f-8a01-000000000003" CACHE STRING "Content type 3")
set(WENDREL_CONTENT_TYPE_4  "0b8f4a10-1c2d-4e3f-8a01-000000000004" CACHE STRING "Content type 4")
set(WENDREL_CONTENT_TYPE_5  "0b8f4a10-1c2d-4e3f-8a01-000000000005" CACHE STRING "Content type 5")
set(WENDREL_CONTENT_TYPE_6  "0b8f4a10-1c2d-4e3f-8a01-000000000006" CACHE STRING "Content type 6")
set(WENDREL_CONTENT_TYPE_7  "0b8f4a10-1c2d-4e3f-8a01-000000000007" CACHE STRING "Content type 7")
set(WENDREL_CONTENT_TYPE_8  "0b8f4a10-1c2d-4e3f-8a01-000000000008" CACHE STRING "Content type 8")
set(WENDREL_CONTENT_TYPE_9  "0b8f4a10-1c2d-4e3f-8a01-000000000009" CACHE STRING "Content type 9")
set(WENDREL_CONTENT_TYPE_10 "0b8f4a10-1c2d-4e3f-8a01-000000000010" CACHE STRING "Content type 10")
set(WENDREL_CONTENT_TYPE_11 "0b8f4a10-1c2d-4e3f-8a01-000000000011" CACHE STRING "Content type 11")
set(WENDREL_CONTENT_TYPE_12 "0b8f4a10-1c2d-4e3f-8a01-000000000012" CACHE STRING "Content type 12")
set(WENDREL_CONTENT_TYPE_13 "0b8f4a10-1c2d-4e3f-8a01-000000000013" CACHE STRING "Content type 13")
set(WENDREL_GALLERIES_PARENT_ID "0b8f4a10-1c2d-4e3f-8a02-000000000001" CACHE STRING "Galleries parent page id")

# Bounds of every web request: milliseconds it may go without progress and
# in all before it fails, the bytes of a service answer's body and of a
# picture's, and the bytes the process may grow by while a request waits for
# its headers.
set(WENDREL_REQUEST_TIMEOUT "30000" CACHE STRING "Web request time-out (ms)")
set(WENDREL_REQUEST_DEADLINE "120000" CACHE STRING "Web request deadline (ms)")
set(WENDREL_MAX_ANSWER_BYTES "33554432" CACHE STRING "Largest service answer body (bytes)")
set(WENDREL_MAX_PICTURE_BYTES "8388608" CACHE STRING "Largest picture body (bytes)")
set(WENDREL_MAX_HEADER_GROWTH "33554432" CACHE STRING
    "Process growth allowed while a request waits for its headers (bytes)")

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
    WENDREL_FLICKR_API_HOST="${WENDREL_FLICKR_API_HOST}"
    WENDREL_FLICKR_WEB_HOST="${WENDREL_FLICKR_WEB_HOST}"
    WENDREL_YOUTUBE_FEED_HOST="${WENDREL_YOUTUBE_FEED_HOST}"
    WENDREL_VIDEO_MOBILE_HOST="${WENDREL_VIDEO_MOBILE_HOST}"
    WENDREL_VIDEO_WEB_HOST="${WENDREL_VIDEO_WEB_HOST}"
    WENDREL_VIDEO_THUMBNAIL_HOST="${WENDREL_VIDEO_THUMBNAIL_HOST}"
    WENDREL_TWITTER_API_HOST="${WENDREL_TWITTER_API_HOST}"
    WENDREL_TWITTER_WEB_HOST="${WENDREL_TWITTER_WEB_HOST}"
    WENDREL_FACEBOOK_SHARE_HOST="${WENDREL_FACEBOOK_SHARE_HOST}"
    WENDREL_TWITTER_SHARE_HOST="${WENDREL_TWITTER_SHARE_HOST}"
    WENDREL_MAP_SEARCH_HOST="${WENDREL_MAP_SEARCH_HOST}"
    WENDREL_CONTENT_TYPES="${WENDREL_CONTENT_TYPE_1},${WENDREL_CONTENT_TYPE_2},${WENDREL_CONTENT_TYPE_3},${WENDREL_CONTENT_TYPE_4},${WENDREL_CONTENT_TYPE_5},${WENDREL_CONTENT_TYPE_6},${WENDREL_CONTENT_TYPE_7},${WENDREL_CONTENT_TYPE_8},${WENDREL_CONTENT_TYPE_9},${WENDREL_CONTENT_TYPE_10},${WENDREL_CONTENT_TYPE_11},${WENDREL_CONTENT_TYPE_12},${WENDREL_CONTENT_TYPE_13}"
    WENDREL_GALLERIES_PARENT_ID="${WENDREL_GALLERIES_PARENT_ID}"
    WENDREL_REQUEST_TIMEOUT="${WENDREL_REQUEST_TIMEOUT}"
    WENDREL_REQUEST_DEADLINE="${WENDREL_REQUEST_DEADLINE}"
    WENDREL_MAX_ANSWER_BYTES="${WENDREL_MAX_ANSWER_BYTES}"
    WENDREL_MAX_PICTURE_BYTES="${WENDREL_MAX_PICTURE_BYTES}"
    WENDREL_MAX_HEADER_GROWTH="${WENDREL_MAX_HEADER_GROWTH}"
)
