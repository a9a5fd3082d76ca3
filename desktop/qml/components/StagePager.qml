import QtQuick

// The stage pager: the pages of a core scroll view laid out side by side by their
// positions (the content's and each page's, page-centred as the core keeps them), the
// player's drags reported to the core, which snaps and animates the content.
Bound {
    id: pager
    property string contentView: ""
    property string dotsView: ""
    property int pageWidth: 1080
    property int cardWidth: 900
    property bool locked: false   // the shown stage is locked: a lock over its card
    property string lockLabelView: ""  // the text view that says so
    readonly property var content: contentView.length > 0 ? game.view(contentView) : null
    readonly property var dots: dotsView.length > 0 ? game.view(dotsView) : null
    clip: true

    Item {
        id: strip
        x: pager.content ? pager.content.posX : 0
        height: parent.height
        Repeater {
            model: pager.content ? pager.content.children : []
            Item {
                required property var modelData
                x: modelData.posX
                width: pager.pageWidth
                height: strip.height
                visible: modelData.shown
                Rectangle {
                    id: card
                    anchors.centerIn: parent
                    width: pager.cardWidth
                    height: parent.height - 40
                    radius: Theme.radius
                    border.width: 4
                    border.color: Theme.gold
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: "#3B2A86" }
                        GradientStop { position: 1.0; color: "#1E1450" }
                    }
                    clip: true
                    Image {
                        anchors.fill: parent
                        anchors.margins: 4
                        source: modelData.image
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                    // A landmark silhouette when the stage has no picture yet.
                    Text {
                        anchors.centerIn: parent
                        visible: modelData.image.length === 0
                        text: "\u265C"
                        color: Qt.rgba(0.96, 0.77, 0.26, 0.35)
                        font.pixelSize: 360
                    }
                }
            }
        }
    }
    // The lock over the shown stage.
    Rectangle {
        visible: pager.locked
        anchors.centerIn: parent
        width: pager.cardWidth; height: parent.height - 40
        radius: Theme.radius
        color: Qt.rgba(0.03, 0.01, 0.09, 0.55)
        Rectangle {
            anchors.centerIn: parent
            width: 220; height: 220; radius: 110
            color: Qt.rgba(0, 0, 0, 0.45)
            border.width: 6
            border.color: Theme.gold
            Text { anchors.centerIn: parent; text: "\uD83D\uDD12"; font.pixelSize: 110; color: Theme.gold }
        }
        Text {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 60 }
            text: pager.lockLabelView.length > 0 ? game.view(pager.lockLabelView).text : ""
            color: Theme.gold
            font.family: Theme.family(pager.lockLabelView.length > 0 ? game.view(pager.lockLabelView).font : "")
            font.pixelSize: Theme.heading
            font.bold: true
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: pager.v ? pager.v.shown : false
        property real lastX: 0
        property real lastY: 0
        onPressed: (m) => { lastX = m.x; lastY = m.y; pager.v.beginDrag(m.x, m.y, 0, 0) }
        onPositionChanged: (m) => { pager.v.drag(m.x, m.y, m.x - lastX, lastY - m.y); lastX = m.x; lastY = m.y }
        onReleased: (m) => pager.v.endDrag(m.x, m.y, 0, 0)
    }
}
