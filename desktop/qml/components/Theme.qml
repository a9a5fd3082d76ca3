pragma Singleton
import QtQuick

// The palette, type sizes and metrics of the game's look, at design scale (1080 x 1920).
QtObject {
    readonly property int designWidth: 1080
    readonly property int designHeight: 1920
    readonly property int safeMargin: 48

    readonly property color backgroundTop: "#1B1446"
    readonly property color backgroundBottom: "#4A1A6B"
    readonly property color gold: "#F5C542"
    readonly property color goldPressed: "#D9A92A"
    readonly property color goldLight: "#FFE08A"
    readonly property color surface: Qt.rgba(0x2A / 255, 0x1E / 255, 0x5C / 255, 0.92)
    readonly property color surfaceSolid: "#2A1E5C"
    readonly property color border: "#6C5BD4"
    readonly property color text: "#FFFFFF"
    readonly property color textSecondary: "#C9C3F0"
    readonly property color textOnGold: "#2A1A05"
    readonly property color right: "#2FBF71"
    readonly property color wrong: "#E5484D"
    readonly property color warning: "#FF9F1C"
    readonly property real disabledOpacity: 0.4

    readonly property string fontFamily: "Noto Sans"
    // The legacy 8-bit Hindi face for labels the game converts (a view's font "legacy"):
    // Kwelmora Akshar, loaded from assets/fonts (made by content/font/build_font.py).
    readonly property string legacyFontFamily: "Kwelmora Akshar"
    function family(viewFont) { return viewFont === "legacy" ? legacyFontFamily : fontFamily }
    readonly property int title: 72
    readonly property int heading: 56
    readonly property int question: 52
    readonly property int button: 44
    readonly property int body: 36
    readonly property int caption: 28

    readonly property int radius: 40
    readonly property int buttonHeight: 120
    readonly property int optionHeight: 132
    readonly property int gap: 24

    readonly property int pressMs: 150
    readonly property int entranceMs: 220
    readonly property int screenMs: 400

    // A colour the core sets on a view ("#RRGGBB" or "#RRGGBBAA"), or the design's own.
    function viewColor(coreColor, fallback) {
        if (!coreColor || coreColor.length === 0)
            return fallback
        if (coreColor.length === 9) // #RRGGBBAA -> Qt's #AARRGGBB
            return "#" + coreColor.substr(7, 2) + coreColor.substr(1, 6)
        return coreColor
    }
}
