import QtQuick

// The game's emblem: a gold ring with a question mark, and the name beneath it.
Item {
    id: logo
    property string titleView: ""
    property string subtitleView: ""
    width: 900
    height: 620

    Rectangle {
        id: halo
        width: 380; height: 380
        radius: 190
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        color: "transparent"
        border.width: 6
        border.color: Qt.rgba(0.96, 0.77, 0.26, 0.25)
        Rectangle {
            anchors.fill: parent
            anchors.margins: 26
            radius: width / 2
            border.width: 18
            border.color: Theme.gold
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#3B2A86" }
                GradientStop { position: 1.0; color: "#1E1450" }
            }
            Text {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 6
                text: "?"
                color: Theme.gold
                font.family: Theme.fontFamily
                font.pixelSize: 220
                font.bold: true
            }
        }
    }
    Label {
        id: title
        view: logo.titleView
        role: 120
        bold: true
        defaultColor: Theme.gold
        anchors { top: halo.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
        width: parent.width
        height: 150
        style: Text.Raised
        styleColor: "#7A4A00"
    }
    Label {
        view: logo.subtitleView
        role: Theme.body + 4
        defaultColor: Theme.textSecondary
        anchors { top: title.bottom; horizontalCenter: parent.horizontalCenter }
        width: parent.width
        height: 60
    }
}
