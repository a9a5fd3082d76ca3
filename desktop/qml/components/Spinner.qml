import QtQuick

// A spinning gold arc.
Canvas {
    id: spinner
    property bool running: visible
    property int thickness: 16
    width: 150
    height: 150
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const r = width / 2 - thickness
        ctx.lineWidth = thickness
        ctx.lineCap = "round"
        ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.12)
        ctx.beginPath()
        ctx.arc(width / 2, height / 2, r, 0, Math.PI * 2)
        ctx.stroke()
        ctx.strokeStyle = Theme.gold
        ctx.beginPath()
        ctx.arc(width / 2, height / 2, r, -Math.PI / 2, Math.PI * 0.9)
        ctx.stroke()
    }
    RotationAnimator on rotation {
        running: spinner.running
        from: 0; to: 360
        duration: 1100
        loops: Animation.Infinite
    }
}
