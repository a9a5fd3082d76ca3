import QtQuick

// An item that stands for one core view by name: it shows while the view is shown.
Item {
    property string view: ""
    // A handle given directly (a template entry's view) instead of a name.
    property var handle: null
    readonly property var v: handle ? handle : (view.length > 0 ? game.view(view) : null)
    visible: v ? v.shown : false
}
