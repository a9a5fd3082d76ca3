import QtQuick
import "components"

// The login screen: the guest form, the social and game-platform buttons, the referral
// code, the ring choice after a registration, and the failed-login pop-up.
Item {
    id: screen

    Logo {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 64
        scale: 0.62
        transformOrigin: Item.Top
        titleView: "Title_txt"
        subtitleView: "Subtitle_txt"
    }

    Panel {
        id: guest
        view: "GuesLogin"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 520
        width: 936
        height: 520

        Label {
            id: guestHeading
            view: "Guest_Heading_txt"
            role: Theme.heading - 8
            bold: true
            anchors { top: parent.top; topMargin: 44; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96
            height: 72
        }
        TextField {
            id: nameField
            view: "UserName_Inpufield"
            placeholderView: "UserName_Placeholder_txt"
            maximumLength: 24
            anchors { top: guestHeading.bottom; topMargin: 36; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128
        }
        Label {
            view: "warraning"
            role: Theme.caption
            defaultColor: Theme.warning
            anchors { top: nameField.bottom; topMargin: 12; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128
            height: 44
        }
        PillButton {
            view: "Guest_Play_btn"
            labelView: "Guest_Play_btn_txt"
            icon: "\u25B6"
            anchors { bottom: parent.bottom; bottomMargin: 48; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128
        }
    }

    Label {
        id: orText
        view: "Or_txt"
        role: Theme.caption + 4
        defaultColor: Theme.textSecondary
        anchors { top: guest.bottom; topMargin: 32; horizontalCenter: parent.horizontalCenter }
        width: 600
        height: 52
    }
    Rectangle {
        anchors { verticalCenter: orText.verticalCenter; right: orText.horizontalCenter; rightMargin: orText.contentWidth / 2 + 28 }
        width: 160; height: 2; color: Theme.border; visible: orText.visible
    }
    Rectangle {
        anchors { verticalCenter: orText.verticalCenter; left: orText.horizontalCenter; leftMargin: orText.contentWidth / 2 + 28 }
        width: 160; height: 2; color: Theme.border; visible: orText.visible
    }

    Column {
        id: socials
        anchors { top: orText.bottom; topMargin: 28; horizontalCenter: parent.horizontalCenter }
        spacing: 28
        PillButton {
            view: "Facebook_btn"
            labelView: "Facebook_btn_txt"
            secondary: true
            accent: "#7EA6FF"
            icon: "f"
            width: 808
        }
        PillButton {
            view: "Google_btn"
            labelView: "Google_btn_txt"
            secondary: true
            accent: Theme.right
            icon: "\u25B2"
            width: 808
        }
    }

    Panel {
        id: referral
        view: "Login_Root"
        shadow: false
        fill: Qt.rgba(0.06, 0.03, 0.18, 0.45)
        anchors { top: socials.bottom; topMargin: 36; horizontalCenter: parent.horizontalCenter }
        width: 936
        height: 276
        ToggleRow {
            id: referToggle
            view: "ReferCode_Toggle"
            labelView: "ReferCode_Toggle_txt"
            anchors { top: parent.top; topMargin: 28; left: parent.left; leftMargin: 64; right: parent.right; rightMargin: 64 }
            width: parent.width - 128
        }
        TextField {
            view: "ReferCode_InputField"
            placeholderView: "ReferCode_Placeholder_txt"
            maximumLength: 32
            anchors { top: referToggle.bottom; topMargin: 16; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128
        }
    }

    Label {
        view: "VersionCode_txt"
        role: Theme.caption
        defaultColor: Theme.textSecondary
        anchors { bottom: parent.bottom; bottomMargin: Theme.safeMargin; horizontalCenter: parent.horizontalCenter }
        width: 600
        height: 44
        opacity: 0.8
    }

    // The ring choice after a registration.
    Popup {
        view: "RingPanel"
        cardWidth: 960
        cardHeight: 1500
        Label {
            id: ringTitle
            view: "RingPanel_Title_txt"
            role: Theme.heading
            bold: true
            defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96
            height: 80
        }
        Item {
            id: preview
            width: 300; height: 300
            anchors { top: ringTitle.bottom; topMargin: 32; horizontalCenter: parent.horizontalCenter }
            Rectangle { anchors.fill: parent; anchors.margins: 30; radius: width / 2; color: Theme.surfaceSolid; border.color: Theme.border; border.width: 2 }
            Picture { view: "Profile"; anchors.fill: parent; anchors.margins: 44 }
            Picture { view: "ProfileRing"; anchors.fill: parent }
        }
        Bound {
            id: ringList
            view: "content"
            anchors { top: preview.bottom; topMargin: 40; left: parent.left; right: parent.right; margins: 56 }
            height: 650
            clip: true
            Flickable {
                id: ringFlick
                anchors.fill: parent
                contentHeight: ringGrid.height
                boundsBehavior: Flickable.StopAtBounds
                Grid {
                    id: ringGrid
                    columns: 4
                    spacing: Theme.gap
                    Repeater {
                        model: ringList.v ? ringList.v.children : []
                        delegate: Item {
                            required property var modelData
                            readonly property var entry: modelData
                            width: (ringList.width - 3 * Theme.gap) / 4
                            height: width
                            visible: entry ? entry.shown : false
                            Rectangle {
                                anchors.fill: parent
                                radius: 28
                                color: tap.pressed ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(1, 1, 1, 0.06)
                                border.width: 2
                                border.color: Theme.border
                            }
                            Picture { handle: parent.entry ? parent.entry.find("RingItem_img") : null; anchors.fill: parent; anchors.margins: 12 }
                            MouseArea {
                                id: tap
                                anchors.fill: parent
                                onClicked: {
                                    const b = parent.entry ? parent.entry.find("RingItem_btn") : null
                                    if (b) b.click()
                                }
                            }
                        }
                    }
                }
            }
        }
        Label {
            view: "ErorrTxt"
            role: Theme.caption + 4
            defaultColor: Theme.warning
            anchors { top: ringList.bottom; topMargin: 20; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96
            height: 52
        }
        PillButton {
            view: "RingSelect_btn"
            labelView: "RingSelect_btn_txt"
            width: 640
            anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
        }
    }

    MessagePopup {
        view: "LoginFaile_Panel"
        titleView: "LoginFaile_Title_txt"
        messageView: "LoginFaile_Message_txt"
        buttonView: "LoginFaile_Close_btn"
        buttonLabelView: "LoginFaile_Close_btn_txt"
        icon: "\u2715"
        accent: Theme.wrong
        z: 105
    }
}
