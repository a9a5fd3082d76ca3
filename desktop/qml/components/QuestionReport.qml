import QtQuick

// The question report of a question screen (the design fragment "QuestionReport"): a flag
// in the top bar, over the screen's own pop-ups so that a question can be reported after its
// answer was revealed too, and the panel of reasons it opens. A screen places it once
// (`QuestionReport {}`, or with its own flagX/flagY); the core decides when the flag shows.
Item {
    id: report
    anchors.fill: parent
    z: 125
    property real flagX: Theme.safeMargin + 140
    property real flagY: Theme.safeMargin

    Bound {
        id: flag
        view: "Report_btn"
        x: report.flagX; y: report.flagY
        width: 110; height: 110
        readonly property bool enabledInCore: v ? v.interactable : false
        opacity: enabledInCore ? 1 : Theme.disabledOpacity
        scale: touch.pressed ? 0.96 : 1
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: touch.pressed ? Qt.darker(Theme.surfaceSolid, 1.2) : Theme.surfaceSolid
            border.width: 4
            border.color: Theme.warning
        }
        // A flag: its pole and its cloth.
        Rectangle {
            x: 36; y: 24
            width: 7; height: 62
            radius: 3
            color: Theme.warning
        }
        Rectangle {
            x: 43; y: 26
            width: 36; height: 26
            radius: 3
            color: Theme.warning
        }
        MouseArea {
            id: touch
            anchors.fill: parent
            enabled: flag.enabledInCore
            onClicked: if (flag.v) flag.v.click()
        }
    }

    Popup {
        view: "Report_Panel"
        z: 1
        cardHeight: 1180
        Label {
            id: title
            view: "Report_Title_txt"
            role: Theme.heading
            bold: true
            defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 56; left: parent.left; right: parent.right; margins: 56 }
            height: 150
        }
        Column {
            anchors { top: title.bottom; topMargin: 30; horizontalCenter: parent.horizontalCenter }
            spacing: 28
            PillButton { view: "Report_Reason1_btn"; labelView: "Report_Reason1_txt"; secondary: true; width: 700 }
            PillButton { view: "Report_Reason2_btn"; labelView: "Report_Reason2_txt"; secondary: true; width: 700 }
            PillButton { view: "Report_Reason3_btn"; labelView: "Report_Reason3_txt"; secondary: true; width: 700 }
            PillButton { view: "Report_Reason4_btn"; labelView: "Report_Reason4_txt"; secondary: true; width: 700 }
        }
        Label {
            view: "Report_Status_txt"
            role: Theme.body + 4
            defaultColor: Theme.textSecondary
            anchors { verticalCenter: parent.verticalCenter; left: parent.left; right: parent.right; margins: 64 }
            height: 300
        }
        PillButton {
            view: "Report_Close_btn"
            labelView: "Report_Close_btn_txt"
            width: 520
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 56 }
        }
    }
}
