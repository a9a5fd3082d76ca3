import QtQuick

// The "Coming soon" tag of an entry whose part of the game is still being built: a small
// gold pill with the core's text, shown while its text view is shown.
Rectangle {
    id: badge
    property string view: ""
    property var handle: null
    readonly property var v: handle ? handle : (view.length > 0 ? game.view(view) : null)
    visible: v ? v.shown : false
    height: 52
    width: tag.implicitWidth + 40
    radius: height / 2
    color: Theme.gold
    border.width: 2
    border.color: Theme.goldLight
    ButtonText {
        id: tag
        anchors.horizontalCenter: parent.horizontalCenter
        legacyFace: badge.v ? badge.v.font === "legacy" : false
        text: badge.v ? badge.v.text : ""
        color: Theme.textOnGold
        font.family: Theme.family(badge.v ? badge.v.font : "")
        font.pixelSize: Theme.caption - 4
        font.bold: true
    }
}
