import QtQuick

// The coin and diamond counters, top right: an icon and the number of each.
Row {
    id: wallet
    property string coinsView: ""
    property string diamondsView: ""
    spacing: 20

    Repeater {
        model: [
            { view: wallet.coinsView, gem: false },
            { view: wallet.diamondsView, gem: true }
        ]
        Rectangle {
            readonly property var h: modelData.view.length > 0 ? game.view(modelData.view) : null
            visible: h ? h.shown : false
            height: 88
            width: amount.implicitWidth + 132
            radius: 44
            color: Qt.rgba(0.05, 0.02, 0.15, 0.7)
            border.width: 2
            border.color: Theme.border
            Rectangle {
                id: icon
                width: 64; height: 64
                radius: modelData.gem ? 12 : 32
                rotation: modelData.gem ? 45 : 0
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                gradient: Gradient {
                    GradientStop { position: 0; color: modelData.gem ? "#9BE7FF" : Theme.goldLight }
                    GradientStop { position: 1; color: modelData.gem ? "#3A8DFF" : Theme.goldPressed }
                }
                scale: modelData.gem ? 0.8 : 1
            }
            Text {
                id: amount
                anchors.left: icon.right
                anchors.leftMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                text: parent.h ? parent.h.text : ""
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body
                font.bold: true
            }
        }
    }
}
