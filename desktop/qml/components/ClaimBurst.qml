import QtQuick

// The coins (or diamonds) of a claim inside a panel (the shop, a mail) flying up and away
// while the core's claim effect lives: `running` follows whether the effect's view exists.
Item {
    id: flight
    property bool running: false
    property bool diamonds: false
    property real reach: 520
    property real t: 0
    width: 0; height: 0
    visible: running
    onRunningChanged: if (running) { t = 0; fly.restart() }
    NumberAnimation { id: fly; target: flight; property: "t"; from: 0; to: 1; duration: 1400; easing.type: Easing.OutCubic }

    Repeater {
        model: 8
        Gem {
            diamond: flight.diamonds
            size: 52
            readonly property real spread: (index - 3.5) * 34
            x: spread * (1 - flight.t) + flight.reach * 0.45 * flight.t - width / 2
            y: -flight.reach * flight.t * (0.7 + (index % 3) * 0.12) + Math.sin(index) * 30 * (1 - flight.t) - height / 2
            opacity: flight.t < 0.75 ? 1 : (1 - flight.t) / 0.25
        }
    }
}
