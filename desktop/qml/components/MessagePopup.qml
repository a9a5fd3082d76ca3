import QtQuick

// A titled message pop-up (errors, no connection, failed login): a title, a message and,
// when the design has one, a button that the core handles; a second, main action (the
// no-connection panel's retry) sits beside it when the design has that one too.
Popup {
    id: message
    property string titleView: ""
    property string messageView: ""
    property string buttonView: ""
    property string buttonLabelView: ""
    property string actionView: ""
    property string actionLabelView: ""
    readonly property bool hasAction: actionView.length > 0
    property string icon: "!"
    property color accent: Theme.warning
    cardHeight: buttonView.length > 0 ? 760 : 620

    Rectangle {
        id: badge
        width: 132; height: 132
        radius: 66
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 56
        color: Qt.rgba(0, 0, 0, 0.25)
        border.width: 6
        border.color: message.accent
        Text {
            anchors.centerIn: parent
            text: message.icon
            color: message.accent
            font.family: Theme.fontFamily
            font.pixelSize: 76
            font.bold: true
        }
    }
    Label {
        id: title
        view: message.titleView
        role: Theme.heading
        bold: true
        defaultColor: Theme.gold
        anchors { top: badge.bottom; topMargin: 28; left: parent.left; right: parent.right; margins: 56 }
        height: 84
    }
    Label {
        view: message.messageView
        role: Theme.body
        defaultColor: Theme.textSecondary
        anchors { top: title.bottom; topMargin: 16; left: parent.left; right: parent.right; margins: 64 }
        anchors.bottom: message.buttonView.length > 0 ? closeButton.top : parent.bottom
        anchors.bottomMargin: 40
        verticalAlignment: Text.AlignTop
        lineHeight: 1.15
    }
    PillButton {
        id: closeButton
        view: message.buttonView
        labelView: message.buttonLabelView
        secondary: message.hasAction
        width: message.hasAction ? 360 : 520
        anchors { bottom: parent.bottom; bottomMargin: 56 }
        anchors.horizontalCenter: message.hasAction ? undefined : parent.horizontalCenter
        anchors.right: message.hasAction ? parent.horizontalCenter : undefined
        anchors.rightMargin: message.hasAction ? 20 : 0
    }
    PillButton {
        view: message.actionView
        labelView: message.actionLabelView
        width: 360
        anchors { bottom: parent.bottom; bottomMargin: 56; left: parent.horizontalCenter; leftMargin: 20 }
    }
}
