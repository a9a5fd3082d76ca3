import QtQuick

// A one-line label centred on its parent's vertical centre by its script's own metrics.
// Latin text is centred by the font's line box, which centres its capitals. Devanagari
// is drawn in another face (Noto Sans Devanagari, or the legacy Hindi face) whose line box
// has a deep descent for the signs below the letters, so the same box leaves the letters
// and the signs above them a few pixels high. They are centred instead by the band from
// that face's ascent (the top of the signs above the headline) to the baseline, read from
// the face and size they are drawn in.
Text {
    id: label
    property bool legacyFace: false
    readonly property bool devanagari: legacyFace || /[\u0900-\u097F]/.test(text)
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    anchors.verticalCenterOffset: devanagari && face.ascent > 0
        ? height / 2 - (baselineOffset - face.ascent / 2)
        : 0
    FontMetrics {
        id: face
        font.family: label.legacyFace ? Theme.legacyFontFamily : "Noto Sans Devanagari"
        font.pixelSize: label.font.pixelSize
        font.bold: label.font.bold
    }
}
