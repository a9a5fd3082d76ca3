import QtQuick

// One tab of a two-tab panel, bound to a core button: the chosen tab is the one the core
// no longer takes clicks on; it is filled gold, the other outlined.
Bound {
    id: tab
    property string labelView: ""
    readonly property var labelHandle: labelView.length > 0 ? game.view(labelView) : null
    readonly property bool chosen: v ? !v.interactable : false
    width: 400
    height: 104
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: tab.chosen ? Theme.gold : (touch.pressed ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(1, 1, 1, 0.04))
        border.width: tab.chosen ? 0 : 3
        border.color: Theme.border
        ButtonText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tab.labelHandle ? tab.labelHandle.text : ""
            legacyFace: tab.labelHandle ? tab.labelHandle.font === "legacy" : false
            font.family: Theme.family(tab.labelHandle ? tab.labelHandle.font : "")
            font.pixelSize: Theme.button - 4
            font.bold: true
            color: tab.chosen ? Theme.textOnGold : Theme.text
        }
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        enabled: tab.v ? tab.v.interactable : false
        onClicked: tab.v.click()
    }
}
