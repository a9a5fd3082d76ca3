import QtQuick

// A rounded text field bound to a core input view: typing is reported as it happens, and
// the end of editing when the field loses focus or Enter is pressed.
Bound {
    id: field
    property string placeholder: ""
    // A text view holding the placeholder (so the game can translate it).
    property string placeholderView: ""
    readonly property var placeholderHandle: placeholderView.length > 0 ? game.view(placeholderView) : null
    // Characters the field shows at most; the core view's own limit (bytes of UTF-8, which
    // the core cuts exactly) narrows it.
    property int maximumLength: 64
    readonly property int coreLimit: field.v && field.v.maxLength > 0 ? field.v.maxLength : 0
    // Drawn in the warning colour (while the field's warning shows).
    property bool alert: false
    property alias input: input
    width: 760
    height: 116

    Rectangle {
        anchors.fill: parent
        radius: 28
        color: Qt.rgba(0.06, 0.03, 0.18, 0.75)
        border.width: input.activeFocus || field.alert ? 4 : 2
        border.color: input.activeFocus ? Theme.gold : (field.alert ? Theme.warning : Theme.border)
    }
    TextInput {
        id: input
        anchors.fill: parent
        anchors.leftMargin: 40
        anchors.rightMargin: 40
        verticalAlignment: TextInput.AlignVCenter
        text: field.v ? field.v.text : ""
        color: Theme.text
        selectionColor: Theme.goldPressed
        font.family: Theme.fontFamily
        font.pixelSize: Theme.body + 4
        maximumLength: field.coreLimit > 0 ? Math.min(field.maximumLength, field.coreLimit) : field.maximumLength
        clip: true
        enabled: field.v ? field.v.interactable : false
        onTextEdited: if (field.v) field.v.typeText(text)
        onEditingFinished: if (field.v) field.v.endEdit()
    }
    Text {
        anchors.fill: input
        verticalAlignment: Text.AlignVCenter
        visible: input.text.length === 0 && !input.activeFocus
        text: field.placeholderHandle ? field.placeholderHandle.text : field.placeholder
        color: Theme.textSecondary
        opacity: 0.7
        font.family: Theme.family(field.placeholderHandle ? field.placeholderHandle.font : "")
        font.pixelSize: Theme.body + 4
    }
    MouseArea {
        anchors.fill: parent
        visible: !input.activeFocus
        onClicked: input.forceActiveFocus()
    }
}
