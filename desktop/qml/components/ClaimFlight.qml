import QtQuick

// The coin-claim effect (the core's CailmCoinsEffact on a claim template) drawn over the
// whole screen: while an effect is a child of `hostView`, its coins (or gems) burst out from
// `origin` and fly to the wallet at the top right. The core times the effect (it grows for
// half a second, flies for a second, then goes); each picture's size is the core's.
Item {
    id: flight
    property string hostView: ""
    property point origin: Qt.point(width / 2, height / 2)
    property point target: Qt.point(width - 300, 92)
    readonly property var host: hostView.length > 0 ? game.view(hostView) : null
    anchors.fill: parent
    z: 140

    Repeater {
        model: flight.host ? flight.host.children : []
        Item {
            id: effect
            required property var modelData
            readonly property bool gems: modelData.name === "ClaimDimondEffact"
            readonly property bool isEffect: modelData.name === "ClaimCoinsEffact" || gems
            anchors.fill: parent
            visible: isEffect
            property real t: 0  // seconds since the effect appeared
            NumberAnimation on t { from: 0; to: 1.5; duration: 1500; running: effect.isEffect }
            Repeater {
                model: effect.isEffect ? effect.modelData.children : []
                Rectangle {
                    required property var modelData
                    required property int index
                    readonly property real spread: 150 + (index % 3) * 40
                    readonly property real angle: index * 2.4 + 0.3
                    readonly property real grow: Math.min(1, effect.t / 0.5)
                    readonly property real go: Math.max(0, Math.min(1, (effect.t - 0.5 - index * 0.04) / 0.8))
                    readonly property real startX: flight.origin.x + Math.cos(angle) * spread * grow
                    readonly property real startY: flight.origin.y + Math.sin(angle) * spread * 0.7 * grow
                    readonly property real ease: go * go * (3 - 2 * go)
                    visible: go < 1
                    width: effect.gems ? 72 : 80
                    height: width
                    radius: effect.gems ? 14 : width / 2
                    rotation: effect.gems ? 45 : 0
                    x: startX + (flight.target.x - startX) * ease - width / 2
                    y: startY + (flight.target.y - startY) * ease - height / 2
                    scale: modelData.scaleX * (1 - 0.5 * ease)
                    border.width: 3
                    border.color: effect.gems ? "#2A6FD6" : Theme.goldPressed
                    gradient: Gradient {
                        GradientStop { position: 0; color: effect.gems ? "#9BE7FF" : Theme.goldLight }
                        GradientStop { position: 1; color: effect.gems ? "#3A8DFF" : Theme.goldPressed }
                    }
                }
            }
        }
    }
}
