import QtQuick

// The coin shop: the player's wallet, the four offers (diamonds for coins), free coins by
// video and the close control; the confirmation and the not-enough pop-ups over it.
Item {
    id: shop
    anchors.fill: parent
    z: 100  // over the screen's other pop-ups, as a pop-up is
    readonly property var panel: game.view("CoinsShop_Panel")
    // The claim effect the core plays when a trade ends (a child of the shop's panel).
    readonly property bool claiming: {
        const kids = panel ? panel.children : []
        for (let i = 0; i < kids.length; ++i) if (kids[i].name === "Shop_ClaimEffact") return true
        return false
    }

    Popup {
        view: "CoinsShop_Panel"
        cardWidth: 960
        cardHeight: 1560
        Label {
            id: title
            view: "Shop_Title_txt"
            role: Theme.heading; bold: true; defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 80
        }
        Label {
            id: message
            view: "Shop_Message_txt"
            role: Theme.body; defaultColor: Theme.textSecondary
            anchors { top: title.bottom; topMargin: 12; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 128; height: 60
        }
        WalletBar {
            id: wallet
            coinsView: "Coins_txt"
            diamondsView: "Dimond_txt"
            anchors { top: message.bottom; topMargin: 28; horizontalCenter: parent.horizontalCenter }
        }
        Grid {
            id: offers
            columns: 2
            spacing: Theme.gap
            anchors { top: wallet.bottom; topMargin: 40; horizontalCenter: parent.horizontalCenter }
            Repeater {
                model: 4
                Bound {
                    id: offer
                    view: "Packge_" + index
                    width: 400; height: 400
                    readonly property var coins: game.view("Packge_" + index + "_Coins_txt")
                    readonly property var price: game.view("Packge_" + index + "_Dimond_txt")
                    scale: touch.pressed ? 0.98 : 1
                    Behavior on scale { NumberAnimation { duration: Theme.pressMs } }
                    Rectangle {
                        anchors.fill: parent
                        radius: 36
                        color: touch.pressed ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0.06, 0.03, 0.18, 0.7)
                        border.width: 3
                        border.color: Theme.gold
                    }
                    // A pile of coins that grows with the offer.
                    Item {
                        id: pile
                        width: 200; height: 150
                        anchors { top: parent.top; topMargin: 40; horizontalCenter: parent.horizontalCenter }
                        Repeater {
                            model: index + 2
                            Gem {
                                size: 84
                                x: 58 + (index % 2 ? 34 : -34) * Math.min(1, index) + (index > 2 ? (index - 2) * 18 : 0)
                                y: 60 - index * 18
                            }
                        }
                    }
                    Text {
                        id: amount
                        anchors { top: pile.bottom; topMargin: 12; horizontalCenter: parent.horizontalCenter }
                        text: offer.coins ? offer.coins.text : ""
                        color: Theme.gold
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.heading
                        font.bold: true
                    }
                    // The price: a gold pill with the diamonds it costs.
                    Rectangle {
                        anchors { bottom: parent.bottom; bottomMargin: 32; horizontalCenter: parent.horizontalCenter }
                        width: priceRow.width + 64; height: 84
                        radius: 42
                        color: Theme.gold
                        Row {
                            id: priceRow
                            anchors.centerIn: parent
                            spacing: 16
                            Gem { diamond: true; size: 48; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: offer.price ? offer.price.text : ""
                                color: Theme.textOnGold
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.button
                                font.bold: true
                            }
                        }
                    }
                    MouseArea {
                        id: touch
                        anchors.fill: parent
                        enabled: offer.v ? offer.v.interactable : false
                        onClicked: offer.v.click()
                    }
                }
            }
        }
        Column {
            anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
            spacing: 24
            PillButton { view: "Shop_RewardAds"; labelView: "Shop_RewardAds_txt"; soonView: "Shop_RewardAds_soon_txt"; secondary: true; icon: "\u25CE"; width: 760 }
            PillButton { view: "Shop_Close_btn"; labelView: "Shop_Close_btn_txt"; width: 760 }
        }
    }

    // ---- Confirmation ----
    Popup {
        view: "Confarm_Popup"
        cardWidth: 860
        cardHeight: 820
        Label {
            id: confirmTitle
            view: "Confirm_Title_txt"
            role: Theme.heading; bold: true; defaultColor: Theme.gold
            anchors { top: parent.top; topMargin: 56; horizontalCenter: parent.horizontalCenter }
            width: parent.width - 96; height: 80
        }
        Column {
            id: trade
            anchors { top: confirmTitle.bottom; topMargin: 40; horizontalCenter: parent.horizontalCenter }
            spacing: 24
            Repeater {
                model: [
                    { label: "Confirm_Message_txt", amount: "Dimond_txt_comferm_pop", gem: true },
                    { label: "Confirm_Get_txt", amount: "Coins_txt_comferm_pop", gem: false }
                ]
                Rectangle {
                    width: 700; height: 132
                    radius: 36
                    color: Qt.rgba(0.06, 0.03, 0.18, 0.7)
                    border.width: 2
                    border.color: Theme.border
                    Label {
                        view: modelData.label
                        role: Theme.body; defaultColor: Theme.textSecondary
                        horizontalAlignment: Text.AlignLeft
                        anchors { left: parent.left; leftMargin: 40; verticalCenter: parent.verticalCenter }
                        width: 300; height: 80
                    }
                    Row {
                        anchors { right: parent.right; rightMargin: 40; verticalCenter: parent.verticalCenter }
                        spacing: 18
                        Gem { diamond: modelData.gem; size: 60; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            readonly property var h: game.view(modelData.amount)
                            anchors.verticalCenter: parent.verticalCenter
                            text: h ? h.text : ""
                            color: modelData.gem ? Theme.text : Theme.gold
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.heading
                            font.bold: true
                        }
                    }
                }
            }
        }
        Column {
            anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
            spacing: 24
            PillButton { view: "ClaimBtn"; labelView: "ClaimBtn_txt"; width: 640 }
            PillButton { view: "Confirm_Close_btn"; labelView: "Confirm_Close_btn_txt"; secondary: true; width: 640 }
        }
        ClaimBurst {
            running: shop.claiming
            anchors { horizontalCenter: parent.horizontalCenter; top: trade.bottom }
        }
    }

    MessagePopup {
        view: "DonthaveEnough_Popup"
        titleView: "NotEnough_Title_txt"
        messageView: "NotEnough_Message_txt"
        buttonView: "NotEnough_Close_btn"
        buttonLabelView: "NotEnough_Close_btn_txt"
        icon: "\u25C6"
        accent: "#7EB8FF"
    }
}
