import QtQuick

// A rounded surface panel bound to a core view: it enters with a short scale and fade
// whenever the view is shown.
Bound {
    id: panel
    default property alias content: body.data
    property color fill: Theme.surface
    property color borderColor: Theme.border
    property int cornerRadius: Theme.radius
    property bool shadow: true

    // Soft shadow: a few widening, fading outlines under the surface.
    Repeater {
        model: panel.shadow ? 4 : 0
        Rectangle {
            anchors.fill: surface
            anchors.margins: -(index + 1) * 6
            anchors.topMargin: -(index + 1) * 4
            anchors.bottomMargin: -(index + 1) * 10
            radius: panel.cornerRadius + (index + 1) * 6
            color: "transparent"
            border.width: 8
            border.color: Qt.rgba(0, 0, 0, 0.10 - index * 0.02)
        }
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: panel.cornerRadius
        color: panel.fill
        border.width: 2
        border.color: panel.borderColor
        // A faint sheen on the upper half.
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 2 }
            height: parent.height * 0.45
            radius: panel.cornerRadius
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.07) }
                GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.0) }
            }
        }
    }
    Item {
        id: body
        anchors.fill: parent
    }

    onVisibleChanged: if (visible) entrance.restart()
    ParallelAnimation {
        id: entrance
        NumberAnimation { target: panel; property: "scale"; from: 0.9; to: 1; duration: Theme.entranceMs; easing.type: Easing.OutBack }
        NumberAnimation { target: panel; property: "opacity"; from: 0; to: 1; duration: Theme.entranceMs }
    }
}
