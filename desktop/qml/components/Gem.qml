import QtQuick

// The small coin or diamond of the wallet, drawn as the wallet bar draws it.
Rectangle {
    property bool diamond: false
    property int size: 56
    width: size; height: size
    radius: diamond ? size * 0.19 : size / 2
    rotation: diamond ? 45 : 0
    scale: diamond ? 0.8 : 1
    border.width: 2
    border.color: diamond ? "#1E5FC4" : "#B8871C"
    gradient: Gradient {
        GradientStop { position: 0; color: diamond ? "#9BE7FF" : Theme.goldLight }
        GradientStop { position: 1; color: diamond ? "#3A8DFF" : Theme.goldPressed }
    }
}
