import QtQuick

// A switch with its label, bound to a core toggle view.
Bound {
    id: row
    property string labelView: ""
    readonly property var labelHandle: labelView.length > 0 ? game.view(labelView) : null
    readonly property bool on: v ? v.isOn : false
    width: 760
    height: 96
    opacity: v && v.interactable ? 1 : Theme.disabledOpacity

    Rectangle {
        id: track
        width: 132; height: 72
        radius: height / 2
        anchors.verticalCenter: parent.verticalCenter
        color: row.on ? Theme.gold : Qt.rgba(1, 1, 1, 0.12)
        border.width: 2
        border.color: row.on ? Theme.goldPressed : Theme.border
        Behavior on color { ColorAnimation { duration: Theme.pressMs } }
        Rectangle {
            width: 56; height: 56
            radius: 28
            anchors.verticalCenter: parent.verticalCenter
            x: row.on ? parent.width - width - 8 : 8
            color: row.on ? Theme.textOnGold : "#FFFFFF"
            Behavior on x { NumberAnimation { duration: Theme.pressMs; easing.type: Easing.OutCubic } }
        }
    }
    Text {
        anchors.left: track.right
        anchors.leftMargin: 32
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.labelHandle ? row.labelHandle.text : ""
        color: Theme.text
        font.family: Theme.family(row.labelHandle ? row.labelHandle.font : "")
        font.pixelSize: Theme.body
        elide: Text.ElideRight
    }
    MouseArea {
        anchors.fill: parent
        onClicked: if (row.v) row.v.setOn(!row.on)
    }
}
