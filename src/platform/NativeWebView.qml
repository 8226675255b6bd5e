import QtQuick
import QtWebView
import Wendrel

// The native web view: the engine's live view, and in its place while the
// snapshot is shown, the still picture of its page.
NativeWebViewBase {
    id: root

    liveView: live

    WebView {
        id: live
        objectName: "liveView"
        anchors.fill: parent
        visible: !root.snapshotShown
        onLoadingChanged: (request) => root.engineLoadingChanged(request.url, request.status,
                                                                 request.errorString)
    }

    Image {
        id: still
        objectName: "snapshot"
        anchors.fill: parent
        visible: root.snapshotShown
        source: root.snapshotSource
        cache: false
        asynchronous: false
    }
}
