import QtQuick

// A picture view of the core: a shipped asset or a downloaded picture.
Bound {
    id: pic
    property alias fillMode: image.fillMode
    property alias status: image.status
    Image {
        id: image
        anchors.fill: parent
        source: pic.v ? pic.v.image : ""
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
}
