import QtQuick
import Wendrel

// A tweet: avatar on the left; name, "@" screen name and age on the header
// line; the text under them; "Retweeted by" for a retweet. The base places the
// parts; this file draws the background, its soft gradient and the separator.
// Its list gives it its record, index, selection, pressed and hovered flags
// and takes the tap that chooses it; a tap on a link of a chosen row opens
// the link.
TweetItemRendererBase {
    id: renderer

    height: implicitHeight

    iconBox: iconBox
    iconDisplayGraphic: iconDisplayGraphic
    iconDisplay: iconDisplay
    userNameDisplay: userNameDisplay
    screenNameDisplay: screenNameDisplay
    tweetDisplay: tweetDisplay
    dateCreatedDisplay: dateCreatedDisplay
    retweetedDisplay: retweetedDisplay

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        color: renderer.backgroundColor
    }
    Rectangle {
        objectName: "backgroundGradient"
        anchors.fill: parent
        visible: renderer.gradientShown
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0.6, 0.6, 0.6, 0.1) }
            GradientStop { position: 1; color: Qt.rgba(0.4, 0.4, 0.4, 0.1) }
        }
    }
    Rectangle {
        objectName: "separator"
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.max(1, Math.round(SkinDensity.scale))
        color: "#d3dae3"
    }

    Rectangle {
        id: iconBox
        objectName: "iconBox"
        color: renderer.iconBgColor
        border.width: 0
    }
    Item {
        id: iconDisplayGraphic
        objectName: "iconDisplayGraphic"
        CachedImage {
            id: iconDisplay
            objectName: "iconDisplay"
            cache: renderer.iconCache
            fillMode: CachedImage.PreserveAspectCrop
        }
    }

    component HeaderText: Text {
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
    HeaderText { id: userNameDisplay; objectName: "userNameDisplay" }
    HeaderText { id: screenNameDisplay; objectName: "screenNameDisplay" }
    HeaderText { id: dateCreatedDisplay; objectName: "dateCreatedDisplay"; elide: Text.ElideNone }
    HeaderText { id: retweetedDisplay; objectName: "retweetedDisplay" }

    Text {
        id: tweetDisplay
        objectName: "tweetDisplay"
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        onLinkActivated: (link) => renderer.linkTapped(link)
    }
}
