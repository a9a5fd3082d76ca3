import QtQuick

// A square menu tile bound to a core button: a glyph over its label, outlined in an
// accent colour. Used where a row of equal choices sits under the main action.
Bound {
    id: tile
    property string labelView: ""
    property string glyph: ""
    property color accent: Theme.gold
    property string soonView: ""       // the text view that says the entry is coming
    readonly property var labelHandle: labelView.length > 0 ? game.view(labelView) : null
    readonly property var soonHandle: soonView.length > 0 ? game.view(soonView) : null
    readonly property bool soon: soonHandle ? soonHandle.shown : false
    readonly property bool enabledInCore: v ? v.interactable : false
    width: 228
    height: 228
    // An entry that is coming keeps its tag bright and dims only its face.
    opacity: enabledInCore || soon ? 1 : Theme.disabledOpacity
    scale: touch.pressed ? 0.98 : 1
    Behavior on scale { NumberAnimation { duration: Theme.pressMs } }

    Item {
        id: body
        anchors.fill: parent
        opacity: tile.soon ? Theme.disabledOpacity : 1
        Rectangle {
            anchors.fill: parent
            radius: 36
            color: touch.pressed ? Qt.rgba(1, 1, 1, 0.14) : Theme.surface
            border.width: 3
            border.color: tile.accent
        }
        Rectangle {
            id: disc
            width: 96; height: 96
            radius: 48
            anchors { top: parent.top; topMargin: 28; horizontalCenter: parent.horizontalCenter }
            color: Qt.rgba(0, 0, 0, 0.25)
            border.width: 3
            border.color: tile.accent
            Text {
                anchors.centerIn: parent
                text: tile.glyph
                color: tile.accent
                font.family: Theme.fontFamily
                font.pixelSize: 48
                font.bold: true
            }
        }
        Text {
            anchors { top: disc.bottom; topMargin: 12; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
            text: tile.labelHandle ? tile.labelHandle.text : ""
            color: Theme.text
            font.family: Theme.family(tile.labelHandle ? tile.labelHandle.font : "")
            font.pixelSize: Theme.caption
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            fontSizeMode: Text.Fit
            minimumPixelSize: 20
        }
    }
    SoonBadge {
        handle: tile.soonHandle
        anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.top }
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        enabled: tile.enabledInCore
        onClicked: if (tile.v) tile.v.click()
    }
}
