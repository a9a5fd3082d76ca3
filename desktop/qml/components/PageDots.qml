import QtQuick

// The page dots of a pager: one per child of a core view; the core marks the shown page
// with the "on" dot picture, drawn here as a wider gold pill (shape, not colour alone).
Row {
    id: dots
    property string view: ""
    readonly property var v: view.length > 0 ? game.view(view) : null
    spacing: 18
    visible: v ? v.shown : false
    Repeater {
        model: dots.v ? dots.v.children : []
        Rectangle {
            required property var modelData
            readonly property bool on: modelData.image.indexOf("page-dot-on") >= 0
            visible: modelData.shown
            width: on ? 56 : 22
            height: 22
            radius: 11
            color: on ? Theme.gold : Qt.rgba(1, 1, 1, 0.35)
            Behavior on width { NumberAnimation { duration: Theme.pressMs } }
        }
    }
}
