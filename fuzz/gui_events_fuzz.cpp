// Plays a stream of pointer, key, clock and call steps into a GUI tree holding every element kind
// the toolkit makes, on a null driver and the virtual clock. Elements remove themselves and each
// other from their own handlers here; the sanitizers watch every step. The file-open dialog may
// enter folders: each step starts again from a small folder of the target's own, and the working
// directory is given back at the end.
#include "IGUIButton.h"
#include "IGUIComboBox.h"
#include "IGUIEditBox.h"
#include "IGUIListBox.h"
#include "IGUIMeshViewer.h"
#include "IGUISpinBox.h"
#include "IGUIStaticText.h"
#include "IGUIWindow.h"
#include "OsServices.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "gui/CGUIColorSelectDialog.h"
#include "gui/CGUIComboBox.h"
#include "gui/CGUIContextMenu.h"
#include "gui/CGUIEnvironment.h"
#include "gui/CGUIFileOpenDialog.h"
#include "gui/CGUIInOutFader.h"
#include "gui/CGUIMenu.h"
#include "gui/CGUIMessageBox.h"
#include "gui/CGUITab.h"
#include "gui/CGUITabControl.h"
#include "gui/CGUITable.h"
#include "gui/CGUIToolBar.h"
#include "host/Clock.h"
#include "io/CAttributes.h"
#include "io/CFileSystem.h"
#include "video/CNullDriver.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace
{
using namespace irr;
using namespace irr::gui;

//! Reads the input a byte at a time; 0 once it runs out.
class Bytes
{
public:
    // Keeps a pointer to the input, not a copy; the data must outlive the reader.
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_pos < m_size; }
    // Past the end every read yields 0, so a step that needs more bytes than are left still
    // completes.
    uint8_t next() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // Reinterprets the byte as signed: 200 gives -56.
    s32 signedByte() { return static_cast<int8_t>(next()); }
    //! Mostly small values, with the edges of the float range among them.
    f32 value()
    {
        const uint8_t b = next();
        switch (b)
        {
        case 250:
            return std::numeric_limits<f32>::infinity();
        case 251:
            return -std::numeric_limits<f32>::infinity();
        case 252:
            return std::numeric_limits<f32>::quiet_NaN();
        case 253:
            return std::numeric_limits<f32>::max();
        case 254:
            return std::numeric_limits<f32>::lowest();
        case 255:
            // 5e9 lies beyond the s32 range, for conversions that overflow.
            return 5e9f;
        default:
            // Bytes 0 to 249 map to (b - 125) / 8: 0 gives -15.625, 125 gives 0 and 249 gives
            // 15.5.
            return (static_cast<f32>(b) - 125.f) / 8.f;
        }
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

//! Made with its constructor; the parent holds it.
template <class T, class... Args> T* make(Args&&... args)
{
    // The drop releases the creation reference; the parent passed among the arguments keeps the
    // element alive, so the returned pointer is borrowed and valid only while that parent holds
    // it.
    T* element = new T(args...);
    element->drop();
    return element;
}

//! A folder holding a file and a folder with a file, made once per run and removed at exit.
const std::string& browsedFolder()
{
    // Built once per process; the process id in the name keeps parallel runs from sharing a
    // folder.
    static const std::string folder = [] {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("gui_events_fuzz_" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "sub");
        std::ofstream(root / "a.txt") << "a";
        std::ofstream(root / "sub" / "b.txt") << "b";
        // Recomputes the path at exit and passes an error_code, so a failed removal is ignored
        // instead of throwing.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("gui_events_fuzz_" + std::to_string(getpid())),
                                        ignored);
        });
        return root.string();
    }();
    return folder;
}

//! Back to the browsed folder when the dialog has left it.
void stayInBrowsedFolder()
{
    const std::string& folder = browsedFolder();
    char cwd[4096];
    // rfind(folder, 0) == 0 is a prefix test, so a working directory anywhere inside the folder
    // (such as sub) is left alone; an unreadable or outside directory triggers chdir, and a failed
    // chdir aborts the run.
    if ((!getcwd(cwd, sizeof(cwd)) || std::string(cwd).rfind(folder, 0) != 0) && chdir(folder.c_str()) != 0)
        std::abort();
}

//! Ten frames of one triangle and a stray index, for the mesh viewers.
scene::IAnimatedMesh* makeMesh()
{
    auto* animated = new scene::SAnimatedMesh();
    for (u32 f = 0; f < 10; ++f)
    {
        auto* buffer = new scene::SMeshBuffer();
        for (u32 v = 0; v < 3; ++v)
            buffer->Vertices.push_back(video::S3DVertex(static_cast<f32>(f), static_cast<f32>(v), 0.f, 0.f, 0.f, 1.f,
                                                        video::SColor(255, 255, 255, 255), 0.f, 0.f));
        // Four indices for three vertices: the last repeats 2.
        for (u16 i : {0, 1, 2, 2})
            buffer->Indices.push_back(i);
        auto* mesh = new scene::SMesh();
        mesh->addMeshBuffer(buffer);
        // The mesh and the animated mesh hold their own references, so the creation references are
        // dropped at once.
        buffer->drop();
        animated->addMesh(mesh);
        mesh->drop();
    }
    return animated;
}

// Made at the start of each run before build, handed to every mesh viewer, and dropped after the
// environment.
scene::IAnimatedMesh* g_mesh = nullptr;

// Collects in pre-order, so the root is always first and the list is never empty.
void collect(IGUIElement* e, std::vector<IGUIElement*>& out)
{
    out.push_back(e);
    for (IGUIElement* child : e->getChildren())
        collect(child, out);
}

//! One of each kind, some inside windows and modal screens.
void build(IGUIEnvironment* env)
{
    const core::rect<s32> r(10, 10, 150, 40);
    env->addButton(r, nullptr, 1, L"button", L"tip");
    env->addCheckBox(true, core::rect<s32>(10, 50, 150, 70), nullptr, 2, L"check");
    env->addScrollBar(true, core::rect<s32>(10, 80, 150, 95), nullptr, 3);
    env->addImage(core::rect<s32>(160, 10, 200, 40), nullptr, 4, L"image");
    IGUIListBox* list = env->addListBox(core::rect<s32>(160, 50, 300, 150), nullptr, 5, true);
    for (const wchar_t* item : {L"one", L"two", L"three", L"four", L"five", L"six", L"seven", L"eight"})
        list->addItem(item);
    env->addStaticText(L"a label that wraps over lines", core::rect<s32>(10, 100, 100, 140), true, true, nullptr, 6,
                       true);
    env->addEditBox(L"edit", core::rect<s32>(10, 150, 150, 170), true, nullptr, 7);
    env->addSpinBox(L"5", core::rect<s32>(10, 180, 150, 200), nullptr, 8);
    IGUIComboBox* combo = env->addComboBox(core::rect<s32>(160, 160, 300, 180), nullptr, 9);
    for (const wchar_t* item : {L"red", L"green", L"blue", L"cyan", L"magenta", L"yellow"})
        combo->addItem(item);
    IGUIWindow* window = env->addWindow(core::rect<s32>(300, 10, 470, 200), false, L"window", nullptr, 10);
    env->addSpinBox(L"1", core::rect<s32>(10, 30, 100, 50), window, 11);
    IGUIComboBox* inner = env->addComboBox(core::rect<s32>(10, 60, 100, 80), window, 12);
    inner->addItem(L"x");
    inner->addItem(L"y");
    env->addMessageBox(L"question", L"a message of a few words", false, 1 | 2 | 4 | 8, nullptr, 13);
    env->addWindow(core::rect<s32>(50, 220, 250, 300), true, L"modal", nullptr, 14);
    env->addMessageBox(L"modal", L"text", true, 2, nullptr, 15);

    IGUIElement* root = env->getRootGUIElement();
    auto* bar = make<CGUIMenu>(env, root, 16, core::rect<s32>(0, 0, 480, 320));
    bar->addItem(L"File", 1, true, true);
    bar->addItem(L"Edit", 2, true, true);
    bar->addSeparator();
    bar->addItem(L"Help", 3, false, false);
    static_cast<CGUIContextMenu*>(bar->getSubMenu(0))->addItem(L"Open", 4, true, true);
    static_cast<CGUIContextMenu*>(bar->getSubMenu(0))->addItem(L"Quit", 5, false);
    static_cast<CGUIContextMenu*>(bar->getSubMenu(1))->addItem(L"Cut", 6);
    // The Open item was added with a submenu, so the first submenu has one of its own.
    static_cast<CGUIContextMenu*>(bar->getSubMenu(0)->getSubMenu(0))->addItem(L"Recent", 7);
    auto* tools = make<CGUIToolBar>(env, root, 17, core::rect<s32>(0, 0, 10, 10));
    tools->addButton(1, L"one", L"first");
    tools->addButton(2, L"two");
    auto* popup = make<CGUIContextMenu>(env, root, 18, core::rect<s32>(200, 100, 300, 200), true, true);
    popup->addItem(L"cut", 1);
    popup->addSeparator();
    popup->addItem(L"more", 2, true, true);
    // The separator takes index 1, so "more" is item 2.
    static_cast<CGUIContextMenu*>(popup->getSubMenu(2))->addItem(L"deeper", 3);
    make<CGUIInOutFader>(env, root, 19, core::rect<s32>(0, 0, 480, 320))->fadeIn(300);

    auto* tabs = make<CGUITabControl>(env, root, core::rect<s32>(20, 200, 240, 310), true, true, 20);
    for (const wchar_t* caption : {L"first", L"second", L"third", L"fourth", L"fifth"})
        if (IGUITab* tab = tabs->addTab(caption))
            env->addButton(core::rect<s32>(5, 5, 60, 25), tab, -1, caption);
    // Made directly as a child of the tab control with number 3, outside addTab.
    make<CGUITab>(3, env, tabs, core::rect<s32>(0, 40, 100, 100), 21);

    auto* table = make<CGUITable>(env, root, 22, core::rect<s32>(250, 150, 470, 310), true, true, false);
    table->addColumn(L"Name");
    table->addColumn(L"Size");
    table->setColumnOrdering(0, EGUI_COLUMN_ORDERING_ASCEND_DESCEND);
    table->setColumnOrdering(1, EGUI_COLUMN_ORDERING_CUSTOM);
    // Twelve rows: rows whose number is not a multiple of 3 get the long name, and even rows get
    // the two-line size.
    for (u32 r = 0; r < 12; ++r)
    {
        table->addRow(r);
        table->setCellText(r, 0, r % 3 ? L"a long name that is cut short" : L"b");
        table->setCellText(r, 1, r % 2 ? L"12" : L"7\nlines");
    }

    env->addMeshViewer(core::rect<s32>(300, 200, 380, 260), nullptr, 23, L"mesh")->setMesh(g_mesh);
    env->addFileOpenDialog(L"open", false, nullptr, 24);
    env->addColorSelectDialog(L"colour", true, nullptr, 25);
    // Every kind once more, as the element factory makes it.
    IGUIWindow* made = env->addWindow(core::rect<s32>(100, 100, 400, 300), false, L"made", nullptr, 26);
    // One element per type name, all inside the "made" window.
    for (s32 i = 0; i < EGUI_ELEMENT_TYPE_COUNT; ++i)
        env->addGUIElement(GUIElementTypeNames[i], made);
}

SEvent mouse(Bytes& in)
{
    SEvent event = {};
    event.EventType = EET_MOUSE_INPUT_EVENT;
    // The kind is the byte mod 8; X is 0 to 510 and Y 0 to 382, so events reach past the 480 by
    // 320 screen.
    event.MouseInput.Kind = static_cast<EMOUSE_INPUT_EVENT>(in.next() % 8);
    event.MouseInput.X = static_cast<s32>(in.next()) * 2;
    event.MouseInput.Y = static_cast<s32>(in.next()) * 3 / 2;
    event.MouseInput.Wheel = in.value();
    return event;
}

SEvent key(Bytes& in)
{
    // The low four bits pick one of these 16 keys; bit 0x10 sets pressed, 0x20 shift, 0x40
    // control, and 0x80 adds the character '0' + b % 10. For example, 0xB3 (179) gives KEY_TAB,
    // pressed, with shift and the character '9'.
    static const s32 keys[] = {KEY_RETURN,  KEY_ESCAPE,    KEY_SPACE,     KEY_TAB,   KEY_UP,    KEY_DOWN,
                               KEY_HOME,    KEY_END,       KEY_LEFT,      KEY_RIGHT, KEY_KEY_Y, KEY_KEY_N,
                               KEY_PAGE_UP, KEY_PAGE_DOWN, KEY_BACKSPACE, KEY_DELETE};
    SEvent event = {};
    event.EventType = EET_KEY_INPUT_EVENT;
    const uint8_t b = in.next();
    event.KeyInput.Key = keys[b % 16];
    event.KeyInput.PressedDown = (b & 0x10) != 0;
    event.KeyInput.Shift = (b & 0x20) != 0;
    event.KeyInput.Control = (b & 0x40) != 0;
    event.KeyInput.Char = (b & 0x80) ? static_cast<wchar_t>(L'0' + b % 10) : 0;
    return event;
}

//! A call an owner or a GUI file could make on one element of the tree.
void call(IGUIEnvironment* env, Bytes& in)
{
    // The tree is collected afresh for every call because earlier steps may have removed elements;
    // the root is always present, so the modulo never divides by zero.
    std::vector<IGUIElement*> all;
    collect(env->getRootGUIElement(), all);
    IGUIElement* e = all[in.next() % all.size()];
    const uint8_t what = in.next();
    // The low three bits choose focus, remove, an attribute load or an enable toggle; values 4 to
    // 7 fall through to a call chosen by the element's type.
    switch (what % 8)
    {
    case 0:
        env->setFocus(e);
        return;
    case 1:
        // The root is never removed, so the tree always has at least one element.
        if (e != env->getRootGUIElement())
            e->remove();
        return;
    case 2:
    {
        // Attributes of one element loaded into another, as a hand-edited file could give them.
        IGUIElement* source = all[in.next() % all.size()];
        auto* attributes = new io::CAttributes();
        source->serializeAttributes(attributes);
        // Bits 1, 2, 4, 16 and 32 each replace one attribute with an extreme value; bit 8 chooses
        // between 1000000000 and -7 for TabNumber.
        const uint8_t hostile = in.next();
        if (hostile & 1)
            attributes->setAttribute("ItemCount", std::numeric_limits<s32>::max());
        if (hostile & 2)
            attributes->setAttribute("RowCount", std::numeric_limits<s32>::max());
        if (hostile & 4)
            attributes->setAttribute("TabNumber", (hostile & 8) ? 1000000000 : -7);
        if (hostile & 16)
            attributes->setAttribute("Column0width", std::numeric_limits<s32>::max());
        if (hostile & 32)
            attributes->setAttribute("TabHeight", std::numeric_limits<s32>::max());
        if (e != env->getRootGUIElement())
            e->deserializeAttributes(attributes);
        attributes->drop();
        return;
    }
    case 3:
        e->setEnabled(!e->isEnabled());
        return;
    default:
        break;
    }
    // Each static_cast below relies on getType matching the element's class.
    switch (e->getType())
    {
    case EGUI_ELEMENT_TYPE_SPIN_BOX:
    {
        auto* spin = static_cast<IGUISpinBox*>(e);
        const f32 a = in.value();
        // The bounds come from two separate bytes, so the range may be reversed, infinite or NaN.
        spin->setRange(a, in.value());
        // Decimal places range from -384 to 381.
        spin->setDecimalPlaces(in.signedByte() * 3);
        spin->setStepSize(in.value());
        spin->setValue(in.value());
        return;
    }
    case EGUI_ELEMENT_TYPE_COMBO_BOX:
    {
        auto* combo = static_cast<CGUIComboBox*>(e);
        const s32 n = in.signedByte();
        // A negative n converted to u32 becomes huge: -1 gives 4294967295.
        if (what & 0x10)
            combo->removeItem(static_cast<u32>(n));
        else if (what & 0x20)
            combo->setSelected(n);
        else if (what & 0x40)
            combo->addItem(L"more");
        else
            combo->openCloseMenu();
        return;
    }
    case EGUI_ELEMENT_TYPE_CONTEXT_MENU:
    case EGUI_ELEMENT_TYPE_MENU:
    {
        auto* menu = static_cast<CGUIContextMenu*>(e);
        // Item indices 0 to 5, some beyond a short menu.
        const u32 n = in.next() % 6;
        if (what & 0x10)
            menu->removeItem(n);
        else if (what & 0x20)
            menu->addItem((what & 0x80) ? nullptr : L"new", n, (what & 0x40) != 0, (what & 0x08) != 0);
        else if (what & 0x40)
            menu->setVisible(!menu->isVisible());
        else
            menu->setItemText(n, L"renamed item");
        return;
    }
    case EGUI_ELEMENT_TYPE_TOOL_BAR:
        static_cast<IGUIToolBar*>(e)->addButton(-1, L"added");
        return;
    case EGUI_ELEMENT_TYPE_IN_OUT_FADER:
    {
        auto* fader = static_cast<IGUIInOutFader*>(e);
        // Fade times of 0 to 1020.
        const u32 time = static_cast<u32>(in.next()) * 4;
        if (what & 0x10)
            fader->fadeOut(time);
        else
            fader->fadeIn(time);
        return;
    }
    case EGUI_ELEMENT_TYPE_TAB_CONTROL:
    {
        auto* tabs = static_cast<CGUITabControl*>(e);
        const s32 n = in.signedByte();
        if (what & 0x10)
            tabs->setActiveTab(n);
        else if (what & 0x20)
            tabs->setTabHeight(n * 4);
        else if (what & 0x40)
            tabs->setTabVerticalAlignment((what & 0x80) ? EGUI_ALIGNMENT_LOWER_RIGHT : EGUI_ALIGNMENT_UPPER_LEFT);
        else
            tabs->addTab(L"added");
        return;
    }
    case EGUI_ELEMENT_TYPE_TABLE:
    {
        auto* table = static_cast<CGUITable*>(e);
        const u32 a = in.next() % 16;
        const u32 b = in.next() % 16;
        // Bits 4 to 6 of what choose one of eight table calls, with a and b each 0 to 15.
        switch ((what >> 4) % 8)
        {
        case 0:
            table->addRow(a);
            break;
        case 1:
            table->removeRow(a);
            break;
        case 2:
            table->setColumnWidth(a, b * 40);
            break;
        case 3:
            // The column runs from -1 to 14.
            table->orderRows(static_cast<s32>(a) - 1, static_cast<EGUI_ORDERING_MODE>(b % 3));
            break;
        case 4:
            // The insert position runs from -2 to 13.
            table->addColumn(L"column", static_cast<s32>(a) - 2);
            break;
        case 5:
            table->removeColumn(a);
            break;
        case 6:
            table->setCellText(a, b, L"changed text in a cell");
            break;
        default:
            table->setSelectableColumn(!table->getSelectableColumn());
            break;
        }
        return;
    }
    case EGUI_ELEMENT_TYPE_FILE_OPEN_DIALOG:
        static_cast<CGUIFileOpenDialog*>(e)->fillListBox();
        return;
    case EGUI_ELEMENT_TYPE_COLOR_SELECT_DIALOG:
    {
        // Any size, square or not, and a little supersampling.
        const s32 width = in.signedByte();
        const s32 height = in.signedByte();
        static_cast<CGUIColorSelectDialog*>(e)->buildColorRing(core::dimension2d<s32>(width, height),
                                                               in.signedByte() % 4, video::SColor(0));
        return;
    }
    case EGUI_ELEMENT_TYPE_MESH_VIEWER:
        static_cast<IGUIMeshViewer*>(e)->setMesh((what & 0x10) ? nullptr : g_mesh);
        return;
    case EGUI_ELEMENT_TYPE_MESSAGE_BOX:
        static_cast<CGUIMessageBox*>(e)->refreshControls();
        return;
    case EGUI_ELEMENT_TYPE_WINDOW:
        // Left and top are signed (-128 to 127) while right and bottom are 0 to 255, so the
        // rectangle may be inverted.
        e->setDesiredRect(core::rect<s32>(in.signedByte(), in.signedByte(), in.next(), in.next()));
        return;
    default:
        // Every other kind just gets new text.
        e->setText(L"changed");
        return;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The virtual clock and the timer are reset for each run, so time advances only through clock
    // steps.
    host::Clock::useVirtual(10000000);
    os::Timer::setSpeed(1.0f);
    os::Timer::setTime(0);
    os::Timer::initTimer();

    // The run's own working directory comes back at the end: the fuzzer's paths are relative to it.
    char started[4096];
    // Saved before anything changes directory; without it the working directory could not be
    // restored, so the run aborts.
    if (!getcwd(started, sizeof(started)))
        std::abort();
    // Enters the browsed folder before the file system is made, so the file-open dialog lists it.
    stayInBrowsedFolder();
    io::IFileSystem* fs = io::createFileSystem();
    video::IVideoDriver* driver = video::createNullDriver(fs, core::dimension2d<s32>(480, 320));
    auto* env = new CGUIEnvironment(fs, driver, nullptr);
    // Made before build, which hands it to the mesh viewer.
    g_mesh = makeMesh();
    build(env);

    Bytes in(data, size);
    // At most 4096 steps; each step's first byte, mod 8, chooses its kind.
    for (int steps = 0; in.more() && steps < 4096; ++steps)
    {
        switch (in.next() % 8)
        {
        case 0:
        case 1:
            env->postEventFromUser(mouse(in));
            break;
        case 2:
        case 3:
            env->postEventFromUser(key(in));
            break;
        case 4:
            // Advances 0 to 255 times 8000 microseconds, up to 2.04 seconds, then ticks the timer
            // and draws.
            host::Clock::advanceMicros(static_cast<uint64_t>(in.next()) * 8000u);
            os::Timer::tick();
            env->drawAll();
            break;
        case 5:
            call(env, in);
            break;
        case 6:
            // One step in four removes the skin before the rebuild.
            if (in.next() % 4 == 0)
                env->setSkin(nullptr);
            build(env);
            break;
        default:
            // Kinds 7 clear the whole tree only when the next byte is a multiple of 8.
            if (in.next() % 8 == 0)
                env->clear();
            break;
        }
        // Runs after every step, since any step may have moved the dialog into another folder.
        stayInBrowsedFolder();
    }
    env->drawAll();

    // The environment is dropped before the mesh, driver and file system it was given.
    env->drop();
    g_mesh->drop();
    g_mesh = nullptr;
    driver->drop();
    fs->drop();
    // Returns to the monotonic clock and the starting directory, so whatever runs next sees
    // neither the virtual clock nor the temporary folder.
    host::Clock::useMonotonic();
    if (chdir(started) != 0)
        std::abort();
    return 0;
}
