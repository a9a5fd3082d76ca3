import QtQuick

// The question clock: a ring that drains as `fraction` falls from 1 to 0, the seconds in
// the middle, in the warning colour for the last seconds.
Item {
    id: clock
    property real fraction: 1
    property string seconds: ""
    property bool warning: false
    property int thickness: 22
    width: 200
    height: 200
    readonly property color tint: warning ? Theme.warning : Theme.gold
    onFractionChanged: ring.requestPaint()
    onTintChanged: ring.requestPaint()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.surfaceSolid
        border.width: 2
        border.color: Theme.border
    }
    Canvas {
        id: ring
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = width / 2 - clock.thickness
            ctx.lineWidth = clock.thickness
            ctx.lineCap = "round"
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.10)
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, Math.PI * 2)
            ctx.stroke()
            const f = Math.max(0, Math.min(1, clock.fraction))
            if (f > 0) {
                ctx.strokeStyle = clock.tint
                ctx.beginPath()
                ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + Math.PI * 2 * f)
                ctx.stroke()
            }
        }
    }
    Text {
        anchors.centerIn: parent
        text: clock.seconds
        color: clock.warning ? Theme.warning : Theme.text
        font.family: Theme.fontFamily
        font.pixelSize: Theme.heading
        font.bold: true
    }
}
