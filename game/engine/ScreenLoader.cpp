#include "game/engine/ScreenLoader.hpp"

#include "game/engine/Screen.hpp"

namespace kw {

namespace {
using nlohmann::json;

template <class T>
T field(const json& node, const char* key, T fallback, const std::string& path) {
    auto it = node.find(key);
    if (it == node.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        throw ScreenLoadError(path + ": field \"" + key + "\" has the wrong type");
    }
}
}  // namespace

ViewPtr ScreenLoader::parseView(const json& node, const std::string& parentPath) {
    if (!node.is_object()) throw ScreenLoadError(parentPath + ": a view must be an object");
    const std::string name = field<std::string>(node, "name", "", parentPath);
    if (name.empty()) throw ScreenLoadError(parentPath + ": a view has no name");
    const std::string path = parentPath + "/" + name;
    ViewKind kind;
    try {
        kind = viewKindFromName(field<std::string>(node, "kind", "node", path));
    } catch (const std::invalid_argument& e) {
        throw ScreenLoadError(path + ": " + e.what());
    }
    auto view = std::make_shared<View>(name, kind);
    view->setActive(field<bool>(node, "active", true, path));
    view->setInteractable(field<bool>(node, "interactable", true, path));
    view->setText(field<std::string>(node, "text", "", path));
    view->setColor(field<std::string>(node, "color", "", path));
    view->setFont(field<std::string>(node, "font", "", path));
    if (auto img = field<std::string>(node, "image", "", path); !img.empty())
        view->setImage({"asset:" + img, 0, 0});
    view->setRange(field<float>(node, "min", 0.0f, path), field<float>(node, "max", 1.0f, path));
    view->setValueWithoutNotify(field<float>(node, "value", 0.0f, path));
    view->setFillAmount(field<float>(node, "fill", 1.0f, path));
    if (field<bool>(node, "isOn", false, path)) view->setIsOn(true);
    if (auto it = node.find("data"); it != node.end()) view->setData(*it);
    if (auto it = node.find("behaviours"); it != node.end()) {
        if (!it->is_array()) throw ScreenLoadError(path + ": \"behaviours\" must be a list");
        for (const auto& b : *it)
            if (!b.is_object() || !b.contains("type") || !b["type"].is_string())
                throw ScreenLoadError(path + ": each behaviour needs a \"type\"");
        view->setBehaviourSpecs(*it);
    }
    if (auto it = node.find("clips"); it != node.end()) {
        if (!it->is_array()) throw ScreenLoadError(path + ": \"clips\" must be a list");
        for (const auto& c : *it) {
            AnimationClip clip;
            clip.name = field<std::string>(c, "name", "", path);
            clip.duration = field<double>(c, "duration", 0.0, path);
            if (clip.name.empty()) throw ScreenLoadError(path + ": a clip has no name");
            if (auto ev = c.find("events"); ev != c.end() && ev->is_array())
                for (const auto& e : *ev)
                    clip.events.push_back({field<double>(e, "time", 0.0, path),
                                           field<std::string>(e, "name", "", path)});
            view->addClip(std::move(clip));
        }
    }
    // A single clip declared on a "clip" view itself.
    if (node.value("kind", "") == "clip" && !node.contains("clips")) {
        AnimationClip clip;
        clip.name = name;
        clip.duration = field<double>(node, "duration", 0.0, path);
        if (auto ev = node.find("events"); ev != node.end() && ev->is_array())
            for (const auto& e : *ev)
                clip.events.push_back(
                    {field<double>(e, "time", 0.0, path), field<std::string>(e, "name", "", path)});
        view->addClip(std::move(clip));
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) throw ScreenLoadError(path + ": \"children\" must be a list");
        for (const auto& c : *it) view->addChild(parseView(c, path));
    }
    return view;
}

std::unique_ptr<Screen> ScreenLoader::build(World& world, const std::string& name,
                                            const json& design) {
    if (!design.is_object()) throw ScreenLoadError(name + ": the design must be an object");
    auto root = std::make_shared<View>(name, ViewKind::Node);
    if (auto it = design.find("views"); it != design.end()) {
        if (!it->is_array()) throw ScreenLoadError(name + ": \"views\" must be a list");
        for (const auto& v : *it) root->addChild(parseView(v, name));
    }
    if (auto it = design.find("behaviours"); it != design.end()) root->setBehaviourSpecs(*it);
    std::vector<ViewPtr> templates;
    if (auto it = design.find("templates"); it != design.end()) {
        if (!it->is_array()) throw ScreenLoadError(name + ": \"templates\" must be a list");
        for (const auto& t : *it) templates.push_back(parseView(t, name + "#templates"));
    }
    auto screen = std::make_unique<Screen>(world, name, root);
    for (auto& t : templates) screen->addTemplate(std::move(t));
    return screen;
}

}  // namespace kw
