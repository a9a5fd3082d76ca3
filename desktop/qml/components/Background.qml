import QtQuick

// The night-sky canvas every screen stands on: the indigo-to-violet gradient with a faint
// glow behind the focus of the screen (`glowY`, in design pixels).
Item {
    id: root
    property real glowX: width / 2
    property real glowY: height * 0.35
    property real glowRadius: width * 0.75
    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.backgroundTop }
            GradientStop { position: 1.0; color: Theme.backgroundBottom }
        }
    }
    Canvas {
        id: glow
        anchors.fill: parent
        renderStrategy: Canvas.Cooperative
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const g = ctx.createRadialGradient(root.glowX, root.glowY, 0,
                                               root.glowX, root.glowY, root.glowRadius)
            g.addColorStop(0.0, Qt.rgba(0.55, 0.42, 1.0, 0.30))
            g.addColorStop(0.45, Qt.rgba(0.45, 0.25, 0.85, 0.12))
            g.addColorStop(1.0, Qt.rgba(0.3, 0.1, 0.6, 0.0))
            ctx.fillStyle = g
            ctx.fillRect(0, 0, width, height)
        }
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
    }
    // A few quiet stars for depth.
    Repeater {
        model: 26
        Rectangle {
            function hash(n) { const s = Math.sin(n * 12.9898 + 78.233) * 43758.5453; return s - Math.floor(s) }
            readonly property real seed: hash(index + 0.5)
            x: hash(index * 3.1 + 1.7) * root.width
            y: hash(index * 7.3 + 4.1) * root.height * 0.92
            width: 4 + seed * 6
            height: width
            radius: width / 2
            color: "#FFFFFF"
            opacity: 0.12 + seed * 0.3
        }
    }
}
