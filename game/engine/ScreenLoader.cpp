/*
 * Turns a JSON screen design into a Screen. build has withFragments fold the listed fragments into
 * a copy of the design, parses views and templates into view trees with parseView, and then
 * constructs the Screen, which creates the behaviours. Fragments are parts that several designs
 * can share: their views and templates are appended and their root behaviours merged by type, and
 * a name or parameter given by both sides is an error. The checks throw ScreenLoadError, naming
 * the screen, view path or fragment concerned.
 */
#include "game/engine/ScreenLoader.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "game/engine/Screen.hpp"
#include "game/engine/World.hpp"

namespace kw {

namespace {
using nlohmann::json;

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

// Every view name in a list of view trees, with the path of its first declaration.
void collectNames(const json& views, const std::string& path,
                  std::map<std::string, std::string>& names) {
    // Entries that are not objects with a name are passed over together with their children;
    // parseView rejects such entries if they stay in the design.
    if (!views.is_array()) return;
    for (const auto& view : views) {
        if (!view.is_object()) continue;
        const auto name = view.find("name");
        if (name == view.end() || !name->is_string()) continue;
        const std::string here = path + "/" + name->get<std::string>();
        names.emplace(name->get<std::string>(), here);
        if (auto children = view.find("children"); children != view.end())
            collectNames(*children, here, names);
    }
}

// A copy of view trees without the views named in `left` (and their subtrees); every name
// met in a left-out subtree goes into `met`.
json without(const json& views, const std::set<std::string>& left, std::set<std::string>& met) {
    json kept = json::array();
    for (const auto& view : views) {
        const auto name = view.is_object() ? view.find("name") : view.end();
        if (view.is_object() && name != view.end() && name->is_string() &&
            left.count(name->get<std::string>())) {
            std::map<std::string, std::string> dropped;
            // The names below the dropped view count as met too: with "label" inside "box" and
            // both in left, "label" is found here, although the filter does not descend into
            // "box".
            collectNames(json::array({view}), "", dropped);
            for (const auto& entry : dropped) met.insert(entry.first);
            continue;
        }
        // A kept view is copied whole and its children are then filtered the same way: leaving out
        // "b" from a view "a" with children "b" and "c" gives "a" with only "c".
        json copy = view;
        if (copy.is_object())
            if (auto children = copy.find("children");
                children != copy.end() && children->is_array())
                *children = without(*children, left, met);
        kept.push_back(std::move(copy));
    }
    return kept;
}

// Adds a fragment's root behaviour to the screen's root behaviours: its parameters join
// those of the screen's behaviour of the same type, or it is added when there is none.
void mergeBehaviour(json& specs, json spec, const std::set<std::string>& left,
                    const std::string& screen, const std::string& fragment) {
    const auto type = spec.find("type");
    if (!spec.is_object() || type == spec.end() || !type->is_string())
        throw ScreenLoadError("fragment " + inQuotes(fragment) +
                              ": each behaviour needs a \"type\"");
    const std::string typeName = type->get<std::string>();
    // Parameters that are objects lose the entries keyed by a left-out view, which would otherwise
    // refer to a view the fragment no longer brings. This comes before the merge, so such an entry
    // cannot clash with one of the screen's. Only keys are compared; a left-out name used as a
    // value stays.
    for (auto& [key, value] : spec.items())
        if (value.is_object())
            for (const auto& name : left) value.erase(name);
    // specs already holds what earlier fragments brought, so two fragments with the same behaviour
    // type are merged and checked just as screen and fragment are.
    auto own = std::find_if(specs.begin(), specs.end(), [&](const json& s) {
        return s.is_object() && s.value("type", "") == typeName;
    });
    if (own == specs.end()) {
        specs.push_back(std::move(spec));
        return;
    }
    const auto clash = [&](const std::string& what) {
        return ScreenLoadError("screen " + inQuotes(screen) + ": the " + typeName + " parameter " +
                               what + " is set by the screen and by the fragment " +
                               inQuotes(fragment));
    };
    for (auto& [key, value] : spec.items()) {
        if (key == "type") continue;
        const auto mine = own->find(key);
        if (mine == own->end()) {
            (*own)[key] = value;
            continue;
        }
        // Only two objects can be joined; a plain value set on both sides is an error even when
        // the values are equal.
        if (!mine->is_object() || !value.is_object()) throw clash(inQuotes(key));
        // Joins one level deep: {"a":1} and {"b":2} under the same key become {"a":1,"b":2}, while
        // an "a" on both sides throws.
        for (auto& [entry, setting] : value.items()) {
            if (mine->contains(entry)) throw clash(inQuotes(key) + " entry " + inQuotes(entry));
            (*mine)[entry] = setting;
        }
    }
}

// One entry of a design's "fragments": the fragment's name and the views it leaves out.
std::pair<std::string, std::set<std::string>> fragmentEntry(const std::string& screen,
                                                            const json& entry) {
    // A plain string takes the whole fragment, as does an object without "except".
    if (entry.is_string()) return {entry.get<std::string>(), {}};
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
        throw ScreenLoadError(screen + ": a fragment is a name or {\"name\", \"except\"}");
    const std::string name = entry["name"].get<std::string>();
    std::set<std::string> left;
    if (const auto except = entry.find("except"); except != entry.end()) {
        const auto isName = [](const json& view) { return view.is_string(); };
        if (!except->is_array() || !std::all_of(except->begin(), except->end(), isName))
            throw ScreenLoadError(screen + ": \"except\" of the fragment " + inQuotes(name) +
                                  " must be a list of view names");
        for (const auto& view : *except) left.insert(view.get<std::string>());
    }
    return {name, left};
}

// assets/fragments/<name>.json; a name is a file name, never a path.
std::optional<json> readFragment(World& world, const std::string& name) {
    // These cases give nullopt, as a file that cannot be read does, and withFragments reports them
    // as "no fragment". A file that is found but does not parse throws instead.
    auto* assets = world.platform().assets;
    if (!assets || name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string::npos)
        return std::nullopt;
    auto text = assets->readText("fragments/" + name + ".json");
    if (!text) return std::nullopt;
    try {
        return json::parse(*text);
    } catch (const json::exception& e) {
        throw ScreenLoadError("fragment " + inQuotes(name) + ": " + e.what());
    }
}

// Reads an optional field. Absent and null both give the fallback, and so does a node that is not
// an object, as find then meets nothing; a value that does not convert to T throws with the path
// of the view.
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

// Builds one view and, by calling itself for the children, the subtree below it. The path grows
// with each level, so an error deep down starts with something like "menu/top/title".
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
        // Checked while the path is still known; Screen would later read a missing type as an
        // empty name.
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
        // The clip takes the view's name: {"name":"intro","kind":"clip","duration":1.5} gives a
        // clip "intro" with duration 1.5. A "clips" key on the view switches this form off.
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

// Returns a design with the fragments worked in and the "fragments" key gone, or an unchanged copy
// when that key is absent. From a fragment only "views", "templates" and "behaviours" are read, so
// a "fragments" list inside a fragment has no effect.
json ScreenLoader::withFragments(const std::string& screen, const json& design,
                                 const FragmentSource& fragments) {
    if (!design.is_object()) throw ScreenLoadError(screen + ": the design must be an object");
    const auto listed = design.find("fragments");
    if (listed == design.end()) return design;
    if (!listed->is_array()) throw ScreenLoadError(screen + ": \"fragments\" must be a list");

    json merged = design;
    merged.erase("fragments");
    // operator[] adds a null entry for a missing key, which then becomes an empty list. The
    // references views and behaviours stay valid while further keys are added, because
    // nlohmann::json keeps its objects in a std::map by default.
    json& views = merged["views"];
    if (views.is_null()) views = json::array();
    json& behaviours = merged["behaviours"];
    if (behaviours.is_null()) behaviours = json::array();
    if (!views.is_array()) throw ScreenLoadError(screen + ": \"views\" must be a list");
    if (!behaviours.is_array()) throw ScreenLoadError(screen + ": \"behaviours\" must be a list");

    // Where each name is declared: the screen's views and templates, then each fragment's.
    std::map<std::string, std::string> declared;
    collectNames(views, screen, declared);
    if (auto templates = design.find("templates"); templates != design.end())
        collectNames(*templates, screen + "#templates", declared);

    for (const auto& entry : *listed) {
        const auto [name, left] = fragmentEntry(screen, entry);
        const auto fragment = fragments ? fragments(name) : std::nullopt;
        if (!fragment) throw ScreenLoadError(screen + ": no fragment " + inQuotes(name));
        if (!fragment->is_object())
            throw ScreenLoadError("fragment " + inQuotes(name) + ": the design must be an object");
        const json noViews = json::array();
        const auto own = fragment->find("views");
        // Refers to the fragment's list or to noViews without a copy, so both must live until
        // added is built.
        const json& given = own == fragment->end() ? noViews : *own;
        if (!given.is_array())
            throw ScreenLoadError("fragment " + inQuotes(name) + ": \"views\" must be a list");

        std::set<std::string> met;
        json added = without(given, left, met);
        // A name under "except" must occur among the fragment's views, so a misspelled one is
        // reported instead of having no effect. Templates are not searched.
        for (const auto& view : left)
            if (!met.count(view))
                throw ScreenLoadError(screen + ": the fragment " + inQuotes(name) +
                                      " has no view " + inQuotes(view) + " to leave out");

        // Lookups go by name: a name on both sides would find only one of the two views.
        std::map<std::string, std::string> adding;
        // Collected after the removal, so a screen can leave out a fragment's view and declare its
        // own under that name: if the fragment has "title" and "close" and "title" is left out,
        // only "close" is checked.
        collectNames(added, screen + "<" + name + ">", adding);
        for (const auto& [view, path] : adding)
            if (auto there = declared.find(view); there != declared.end())
                throw ScreenLoadError(screen + ": the view " + inQuotes(view) +
                                      " of the fragment " + inQuotes(name) +
                                      " is also declared at " + there->second);
        // Recorded so that later fragments are checked against these names as well.
        declared.insert(adding.begin(), adding.end());
        // Appended behind the views already there, so they become later children of the root, in
        // the order in which the fragments are listed.
        for (auto& view : added) views.push_back(std::move(view));

        // The fragment's templates join the screen's, under the same rule of unique names.
        if (auto own = fragment->find("templates"); own != fragment->end()) {
            if (!own->is_array())
                throw ScreenLoadError("fragment " + inQuotes(name) +
                                      ": \"templates\" must be a list");
            std::map<std::string, std::string> templateNames;
            // declared now holds this fragment's own views too, so its templates may not share a
            // name with them either. Leaving out views does not remove templates.
            collectNames(*own, screen + "<" + name + ">#templates", templateNames);
            for (const auto& [view, path] : templateNames)
                if (auto there = declared.find(view); there != declared.end())
                    throw ScreenLoadError(screen + ": the view " + inQuotes(view) +
                                          " of the fragment " + inQuotes(name) +
                                          " is also declared at " + there->second);
            declared.insert(templateNames.begin(), templateNames.end());
            json& templates = merged["templates"];
            if (templates.is_null()) templates = json::array();
            if (!templates.is_array())
                throw ScreenLoadError(screen + ": \"templates\" must be a list");
            for (const auto& t : *own) templates.push_back(t);
        }

        if (auto specs = fragment->find("behaviours"); specs != fragment->end()) {
            if (!specs->is_array())
                throw ScreenLoadError("fragment " + inQuotes(name) +
                                      ": \"behaviours\" must be a list");
            for (const auto& spec : *specs) mergeBehaviour(behaviours, spec, left, screen, name);
        }
    }
    return merged;
}

// A parse error leaves no behaviour created, since views and templates are parsed before the
// Screen exists.
std::unique_ptr<Screen> ScreenLoader::build(World& world, const std::string& name,
                                            const json& given) {
    if (!given.is_object()) throw ScreenLoadError(name + ": the design must be an object");
    json merged;
    if (given.contains("fragments"))
        merged = withFragments(name, given, [&world](const std::string& fragment) {
            return readFragment(world, fragment);
        });
    // merged stays null without fragments, and the given design is then used directly, without a
    // copy.
    const json& design = merged.is_null() ? given : merged;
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
    // Templates stay outside the root's tree, so their behaviours are created only for the copies
    // that instantiate makes. They are added after the Screen's constructor has run, so a
    // behaviour cannot instantiate one while it is being constructed there.
    for (auto& t : templates) screen->addTemplate(std::move(t));
    return screen;
}

}  // namespace kw
