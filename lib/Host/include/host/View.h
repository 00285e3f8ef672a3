// The view tree drawn over the GL view: plain views with a frame, alpha, hidden flag, tag and
// ordered subviews (later ones above earlier ones), and the kinds built on them (image view,
// label, button, table, scroll view, text view, navigation stack, tab bar, activity indicator).
// The tree takes the host's touches first (ViewRoot) and dumps itself as JSON for tests.
//
// A superview shares ownership of its subviews; whoever made a view may keep it too, so a view
// taken out of the tree lives on until its last holder drops it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host
{

struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }
    static Color clear() { return {}; }
};

//! A picture as the views show it: width × height RGBA pixels (not premultiplied), rows from the
//! top. The renderer keeps its textures in the picture, made on first use.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    //! What the picture shows, for dumps (may be empty).
    std::string name;

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4) {}
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();

    //! The renderer's textures of this picture (one per drawn size).
    struct Texture
    {
        int width, height;
        unsigned name;
    };
    mutable std::vector<Texture> textures;
};
using PicturePtr = std::shared_ptr<const Picture>;

class ViewRenderer;
class JsonWriter;
struct Touch;

class View : public std::enable_shared_from_this<View>
{
public:
    explicit View(const Rect& frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    //! The kind's name in the JSON dump.
    virtual const char* kind() const { return "view"; }

    const Rect& frame() const { return m_frame; }
    virtual void setFrame(const Rect& frame);
    //! Width and height of the frame from the origin of the view's own drawing (the scroll offset
    //! for scrolling views).
    virtual float boundsX() const { return 0.0f; }
    virtual float boundsY() const { return 0.0f; }
    float alpha() const { return m_alpha; }
    void setAlpha(float alpha);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const Color& backgroundColor() const { return m_background; }
    void setBackgroundColor(const Color& color);
    bool isUserInteractionEnabled() const { return m_interaction; }
    void setUserInteractionEnabled(bool enabled) { m_interaction = enabled; }
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }
    bool clipsToBounds() const { return m_clips; }
    void setClipsToBounds(bool clips);
    //! Horizontal scale of the drawing about the view's centre: 1 as is, -1 mirrored.
    float mirror() const { return m_mirror; }
    void setMirror(bool mirrored);

    void addSubview(const std::shared_ptr<View>& view);
    //! Puts the view among the subviews at index (0 the back; past the end: the front).
    void insertSubview(const std::shared_ptr<View>& view, size_t index);
    void removeFromSuperview();
    View* superview() const { return m_superview; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    //! This view or the first of its descendants (depth first, in order) with the tag.
    View* viewWithTag(int tag);

    //! Asks for the tree to be drawn again.
    void setNeedsDisplay();
    //! Whether the tree changed since it was last drawn (kept on the whole process).
    static bool treeNeedsDisplay();
    static void clearNeedsDisplay();

    //! The point (in the root's coordinates) in this view's own coordinates.
    void convertFromRoot(float& x, float& y) const;
    //! The deepest visible view that takes touches and contains the point (superview
    //! coordinates), or null.
    View* hitTest(float x, float y);

    //! Touch handling in the view's own coordinates; true when the view handles touches (the
    //! touch then stays with it until it ends).
    virtual bool handlesTouches() const { return false; }
    virtual void touchBegan(float /*x*/, float /*y*/) {}
    virtual void touchMoved(float /*x*/, float /*y*/, float /*dx*/, float /*dy*/) {}
    virtual void touchEnded(float /*x*/, float /*y*/, bool /*cancelled*/) {}

    //! Draws the view's own content (its subviews are drawn by the renderer).
    virtual void drawContent(ViewRenderer& renderer);
    //! Writes the kind's own fields into the dump.
    virtual void dumpFields(JsonWriter& json) const;
    //! The view and its subtree as JSON.
    std::string dumpJson() const;
    void dump(JsonWriter& json) const;

    //! A small cache the renderer keeps with the view (a text texture), dropped with the view.
    struct DrawCache
    {
        virtual ~DrawCache() = default;
    };
    std::unique_ptr<DrawCache>& drawCache() const { return m_drawCache; }

protected:
    //! Whether the view itself takes touches when interaction is enabled (labels and image views
    //! do not unless asked).
    bool m_interaction = true;

private:
    Rect m_frame;
    float m_alpha = 1.0f;
    bool m_hidden = false;
    int m_tag = 0;
    Color m_background;
    bool m_opaque = false;
    bool m_clips = false;
    float m_mirror = 1.0f;
    View* m_superview = nullptr;
    std::vector<std::shared_ptr<View>> m_subviews;
    mutable std::unique_ptr<DrawCache> m_drawCache;
};

//! Made with the given arguments and held by a shared pointer.
template <class T, class... Args> std::shared_ptr<T> makeView(Args&&... args)
{
    return std::make_shared<T>(std::forward<Args>(args)...);
}

} // namespace host
