import QtQuick

// A text view of the core, drawn in the game's type. `role` picks the size.
Text {
    id: label
    property string view: ""
    property var handle: null
    readonly property var v: handle ? handle : (view.length > 0 ? game.view(view) : null)
    property int role: Theme.body
    property color defaultColor: Theme.text
    property bool bold: false

    visible: v ? v.shown : false
    text: v ? v.text : ""
    color: Theme.viewColor(v ? v.color : "", defaultColor)
    font.family: Theme.family(v ? v.font : "")
    font.pixelSize: role
    font.bold: bold
    wrapMode: Text.WordWrap
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    fontSizeMode: Text.Fit
    minimumPixelSize: Math.round(role * 0.6)
}
