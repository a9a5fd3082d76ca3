import QtQuick

// The panels of the screen shell (assets/fragments/Shell.json, and the reward pop-ups of
// assets/fragments/Rewards.json), drawn once over whichever screen is shown: the
// no-connection panel, the error pop-up, the reward pop-ups and the loading panel, each
// while the shown screen has it and shows it. A screen's QML that draws one of them its own
// way names it in `ownShellViews` on its root item; the layer leaves that one to it.
Item {
    id: layer
    // The root item of the shown screen's QML (null between screens).
    property var screen: null
    readonly property var owned: screen && screen.ownShellViews ? screen.ownShellViews : []
    function draws(name) { return owned.indexOf(name) < 0 }

    MessagePopup {
        view: "NoInternetPanel"
        visible: layer.draws(view) && v !== null && v.shown
        titleView: "NoInternet_Title_txt"
        messageView: "NoInternet_Message_txt"
        buttonView: "NoInternet_Close_btn"
        buttonLabelView: "NoInternet_Close_btn_txt"
        actionView: "NoInternet_Retry_btn"
        actionLabelView: "NoInternet_Retry_btn_txt"
        z: 110
    }
    MessagePopup {
        view: "Error_Panel"
        visible: layer.draws(view) && v !== null && v.shown
        titleView: "Error_Title_txt"
        messageView: "Error_Message_txt"
        // A screen may take the pop-up without its button (the start screen does).
        buttonView: game.view("Error_Close_btn").bound ? "Error_Close_btn" : ""
        buttonLabelView: "Error_Close_btn_txt"
        z: 120
    }
    // ---- The reward pop-ups (fragment "Rewards"), on the screens that take them in ----
    RewardPopup {
        view: "GetCoinsReward_Panel"
        visible: layer.draws(view) && v !== null && v.shown
        titleView: "CoinsReward_Title_txt"
        prizeView: "CoinsReward_Prize_txt"
        buttonView: "CoinsReward_Claim_btn"
        buttonLabelView: "CoinsReward_Claim_btn_txt"
        z: 105
    }
    RewardPopup {
        view: "GetDimondReward_Panel"
        visible: layer.draws(view) && v !== null && v.shown
        titleView: "DimondReward_Title_txt"
        prizeView: "DimondReward_Prize_txt"
        buttonView: "DimondReward_Claim_btn"
        buttonLabelView: "DimondReward_Claim_btn_txt"
        gem: true
        z: 105
    }
    ClaimFlight { hostView: "GetCoinsReward_Panel"; z: 106 }
    ClaimFlight { hostView: "GetDimondReward_Panel"; z: 106 }
    LoadingOverlay {
        view: "Loding_Panel"
        visible: layer.draws(view) && v !== null && v.shown
        labelView: "Loding_txt"
        z: 130
    }
}
