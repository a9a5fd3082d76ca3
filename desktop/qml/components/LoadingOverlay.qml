import QtQuick

// The loading overlay: a dimmed screen with a spinning gold arc and its text.
Bound {
    id: overlay
    property string labelView: ""
    anchors.fill: parent
    z: 90

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0.03, 0.01, 0.09, 0.55)
        MouseArea { anchors.fill: parent; hoverEnabled: true; onClicked: {} }
    }
    Rectangle {
        id: card
        width: 420; height: 380
        radius: Theme.radius
        anchors.centerIn: parent
        color: Theme.surface
        border.width: 2
        border.color: Theme.border
        Spinner {
            id: spinner
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 64
        }
        Label {
            view: overlay.labelView
            role: Theme.body
            anchors { top: spinner.bottom; topMargin: 28; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 60
            height: 60
        }
    }
}
