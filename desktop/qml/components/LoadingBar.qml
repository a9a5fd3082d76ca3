import QtQuick

// A loading bar drawn from a core slider view's value within its range.
Bound {
    id: bar
    width: 760
    height: 40
    readonly property real fraction: v ? v.progress : 0

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(0.05, 0.02, 0.15, 0.8)
        border.width: 2
        border.color: Theme.border
    }
    Rectangle {
        x: 6; y: 6
        height: parent.height - 12
        width: Math.max(height, (parent.width - 12) * bar.fraction)
        radius: height / 2
        visible: bar.fraction > 0
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Theme.goldPressed }
            GradientStop { position: 1.0; color: Theme.goldLight }
        }
        Behavior on width { NumberAnimation { duration: 450; easing.type: Easing.OutCubic } }
    }
}
