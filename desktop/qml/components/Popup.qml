import QtQuick

// A pop-up: a dimmed backdrop over the whole screen that swallows touches, with a panel
// in the middle. Bound to the core view of the pop-up.
Bound {
    id: popup
    default property alias content: card.content
    property alias card: card
    property int cardWidth: 900
    property int cardHeight: 640
    anchors.fill: parent
    z: 100

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0.03, 0.01, 0.09, 0.72)
        MouseArea { anchors.fill: parent; hoverEnabled: true; onClicked: {} }
    }
    Panel {
        id: card
        handle: null
        view: ""
        visible: true
        fill: Theme.surfaceSolid  // opaque: nothing of the screen shows through a pop-up
        width: popup.cardWidth
        height: popup.cardHeight
        anchors.centerIn: parent
    }
    onVisibleChanged: if (visible) { card.scale = 0.9; card.opacity = 0; cardIn.restart() }
    ParallelAnimation {
        id: cardIn
        NumberAnimation { target: card; property: "scale"; to: 1; duration: Theme.entranceMs; easing.type: Easing.OutBack }
        NumberAnimation { target: card; property: "opacity"; to: 1; duration: Theme.entranceMs }
    }
}
