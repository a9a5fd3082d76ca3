#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/engine/View.hpp"

namespace kw {

class Behaviour;
class World;

// A view a controller needs is not on its screen: a fault of the screen design.
class MissingView : public std::runtime_error {
  public:
    MissingView(const std::string& screen, const std::string& view, const std::string& why = "");
};

// Told about every change of the shown screen's views (the front end draws from it).
class ScreenObserver {
  public:
    virtual ~ScreenObserver() = default;
    virtual void viewChanged(View& view, const char* property) = 0;
    virtual void viewAdded(View& parent, View& child) = 0;
    virtual void viewRemoved(View& parent, int childId) = 0;
};

// One loaded screen: its view tree, its templates and the behaviours on its views.
class Screen {
  public:
    Screen(World& world, std::string name, ViewPtr root);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    View& root() const { return *root_; }

    // Lookup by name, depth first from the root. find() gives nullptr when absent; the
    // others throw MissingView when absent or of another kind.
    View* find(const std::string& name) const;
    View& view(const std::string& name) const;
    View& text(const std::string& name) const;
    View& button(const std::string& name) const;
    View& image(const std::string& name) const;
    View& slider(const std::string& name) const;
    View& input(const std::string& name) const;
    View& scroll(const std::string& name) const;
    View& toggle(const std::string& name) const;
    View* byId(int id) const;

    // Templates: view trees declared by the design and copied into containers.
    void addTemplate(ViewPtr tree);
    bool hasTemplate(const std::string& name) const;
    // Copies the template into `parent` (last child) with its behaviours, and returns it.
    View& instantiate(const std::string& templateName, View& parent);
    // Removes a view and its subtree, with the behaviours on them, at the end of the frame.
    void destroy(View& view);

    void setObserver(ScreenObserver* observer) { observer_ = observer; }
    ScreenObserver* observer() const { return observer_; }

    // Behaviours living on this screen's views.
    Behaviour& addBehaviour(std::unique_ptr<Behaviour> behaviour);
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    // The first behaviour on `view` (not destroyed) that is a T, or nullptr.
    template <class T>
    T* behaviourOn(const View& view) const {
        for (const auto& b : behaviours_)
            if (b->host() == &view && !b->destroyed())
                if (auto* found = dynamic_cast<T*>(b.get())) return found;
        return nullptr;
    }
    // Moves a behaviour out of the screen (one that survives screen changes).
    std::unique_ptr<Behaviour> release(Behaviour& behaviour);
    // Applies queued destroys (called by the frame loop at the end of the frame).
    void flushDestroyed();

    // Used by View.
    void notifyChanged(View& view, const char* property);
    void notifyAdded(View& parent, View& child);
    void notifyRemoved(View& parent, int childId);
    void activationChanged(View& view);
    int& nextId() { return nextId_; }

  private:
    View& typed(const std::string& name, std::initializer_list<ViewKind> kinds) const;
    void createBehavioursOf(View& tree);

    World& world_;
    std::string name_;
    ViewPtr root_;
    std::vector<ViewPtr> templates_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::vector<View*> doomed_;
    ScreenObserver* observer_ = nullptr;
    int nextId_ = 1;
};

}  // namespace kw
