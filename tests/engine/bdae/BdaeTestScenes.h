// Scenes written by the content writer for the binary scene tests, a dump of loaded records in the
// row form of dump_scene.py, and memory files over written bytes.
#pragma once

#include "IReadFile.h"
#include "ResFile.h"
#include "SColladaRecords.h"
#include "content/BdaeWriter.h"

#include <cstring>
#include <string>
#include <vector>

namespace bdae_test
{
using Rows = std::vector<std::vector<double>>;

//! A scene with one of every record the writer knows, index words included.
inline content::BdaeScene sampleScene()
{
    // Each field below is given a value other than its default, so a record that is written or
    // read wrongly shows up in the dump.
    content::BdaeScene scene;
    scene.upAxis = 2;
    content::BdaeAnimation move;
    move.channelType = 3;
    move.target = "boat";
    // Three keys; the times and values pair up by position.
    move.times = {0, 500, 1000};
    move.values = {0.f, 1.5f, -2.25f};
    scene.animations = {move};
    content::BdaeCamera camera;
    camera.id = "cam";
    camera.xfov = 55.5f;
    camera.target = "#boat";
    scene.cameras = {camera};
    content::BdaeLight light;
    light.id = "sun";
    light.type = 2;
    light.color[0] = 200;
    light.intensity = 0.75f;
    light.outerCone = 30;
    scene.lights = {light};
    content::BdaeImage hull;
    hull.id = "hull";
    hull.fileName = "hull.png";
    content::BdaeImage water;
    water.id = "water";
    // Frames in place of a file name make this an animated image whose sequence carries the frame
    // names and times.
    water.frames = {"w0.png", "w1.png"};
    water.frameTimes = {0, 100};
    scene.images = {hull, water};
    content::BdaeEffect paint;
    paint.id = "paint";
    paint.shininess = 8;
    paint.transparency = 0.5f;
    // Index 0 in each list refers to the first sampler, surface and image.
    paint.samplers = {0};
    paint.surfaces = {0};
    paint.diffuseTextures = {0};
    content::BdaeEffect plain;
    plain.id = "plain";
    scene.effects = {paint, plain};
    content::BdaeMaterial painted;
    painted.id = "painted";
    painted.effect = 0;
    painted.images[0] = 0;
    content::BdaeMaterial bare;
    bare.id = "bare";
    // 7 is past the two effects, and only slot 1 is set, pointing at the second image; loading is
    // expected to turn such words into no record.
    bare.effect = 7;
    bare.images[1] = 1;
    scene.materials = {painted, bare};
    content::BdaeGeometry hullMesh;
    hullMesh.id = "hullMesh";
    content::BdaeGeometry sailMesh;
    sailMesh.id = "sailMesh";
    scene.geometries = {hullMesh, sailMesh};
    content::BdaeMorph sail;
    sail.id = "sailMorph";
    sail.base = "#hullMesh";
    // Targets name the second geometry, the first, and an index past both; weights pair with them
    // by position.
    sail.targets = {1, 0, 9};
    sail.weights = {0.25f, 0.5f, 1};
    scene.morphs = {sail};
    scene.emitters = {"spray"};
    scene.forces = {"wind"};

    // The root node fills every node field: identity, scope, transform parts, a user property, two
    // instances and a child.
    content::BdaeNode boat;
    boat.uid = "boat";
    boat.name = "Boat";
    boat.scope = "harbour";
    boat.position[0] = 1.25f;
    boat.rotation[1] = 0.5f;
    boat.scale[2] = 3;
    boat.userProperty = "floats=1";
    content::BdaeInstance mesh;
    // Type 3 is a geometry instance carrying a layer and one material binding; the dump reads
    // types 2, 3 and 9 as geometry-style records.
    mesh.type = 3;
    mesh.url = "#hullMesh";
    mesh.layer = 2;
    content::BdaeMaterialBinding binding;
    binding.url = "#painted";
    binding.index = 0;
    mesh.bindings = {binding};
    content::BdaeInstance emitter;
    // Type 9 is read as an emitter, a geometry-style record followed by a list of force URLs.
    emitter.type = 9;
    emitter.url = "#spray";
    emitter.forces = {"#wind"};
    boat.instances = {mesh, emitter};
    content::BdaeNode lamp;
    lamp.uid = "lamp";
    content::BdaeInstance lit;
    // Type 4 falls outside 2, 3 and 9, so the dump reads it as a record holding only a URL.
    lit.type = 4;
    lit.url = "#sun";
    lamp.instances = {lit};
    boat.children = {lamp};
    content::BdaeVisualScene visual;
    visual.id = "main";
    visual.name = "Harbour";
    visual.nodes = {boat};
    scene.visualScenes = {visual};
    // The scene instance refers to the visual scene by its id with a leading '#'.
    scene.sceneInstances = {"#main"};
    return scene;
}

//! A read file over a copy of the bytes (word-aligned, owned by the file).
inline irr::io::IReadFile* memoryFile(const std::string& bytes, const char* name)
{
    // At least one byte is allocated, so an empty input still gives a buffer to hand over; memcpy
    // of zero bytes copies nothing.
    irr::u8* memory = new irr::u8[bytes.size() ? bytes.size() : 1];
    std::memcpy(memory, bytes.data(), bytes.size());
    // The final true hands the buffer to the read file, which frees it when dropped.
    return irr::io::createMemoryReadFile(memory, irr::s32(bytes.size()), name, true);
}

//! The loaded records in the rows dump_scene.py prints for the file's bytes (index words as the
//! file stores them: the file must not have been processed).
class RecordDump
{
public:
    // Holds a reference only: the image must outlive both this object and every call to dump.
    explicit RecordDump(const irr::res::File& image) : m_image(image) {}

    // Walks the records in a fixed order: the version text, a header row, then animations,
    // cameras, lights, images, effects, materials, geometries, controllers, emitters, forces,
    // visual scenes and scene instances. Each call appends to the rows collected so far.
    Rows dump()
    {
        using namespace irr::collada;
        SCollada* root = m_image.root<SCollada>();
        // Without a root record the dump is empty.
        if (!root)
            return {};
        text(root->Version);
        row({double(root->UpAxis), double(root->IsProcessed)});
        // The list counts extend the header row after up axis and processed flag; the animation
        // count comes last in that row even though animations are dumped first.
        for (irr::s32 count : {root->Cameras.Count, root->Lights.Count, root->Images.Count, root->Effects.Count,
                               root->Materials.Count, root->Geometries.Count, root->Controllers.Count,
                               root->Emitters.Count, root->Forces.Count, root->VisualScenes.Count, root->Scenes.Count})
            m_rows.back().push_back(count);
        m_rows.back().push_back(root->Animations.Count);
        for (SAnimation& a : m_image.items(root->Animations))
            animation(a);
        for (SCamera& c : m_image.items(root->Cameras))
        {
            text(c.Id);
            row({double(c.IsOrthographic), c.XFov, c.AspectRatio});
            text(c.Target);
        }
        for (SLight& l : m_image.items(root->Lights))
        {
            text(l.Id);
            // Attenuation, cone and falloff come from a separate parameters record reached through
            // the light.
            SLightParameters* p = m_image.get(l.Parameters);
            row({double(l.Type), double(l.Color[0]), double(l.Color[1]), double(l.Color[2]), double(l.Color[3]),
                 l.Intensity, p->Attenuation[0], p->Attenuation[1], p->Attenuation[2], p->OuterCone, p->Falloff});
        }
        for (SImage& i : m_image.items(root->Images))
        {
            text(i.Id);
            text(i.FileName);
            row({double(i.IsAnimated)});
            // Only an image whose IsAnimated equals 1 dumps its sequence's animation, in sequence
            // mode so the frame names come out as text.
            if (i.IsAnimated == 1)
                animation(m_image.get(i.Sequence)->Animation, true);
        }
        for (SEffect& e : m_image.items(root->Effects))
        {
            text(e.Id);
            row({double(e.Diffuse.Kind), e.Shininess, e.Transparency});
            indices(e.Samplers);
            indices(e.Surfaces);
            // Diffuse kind 1 stores a vector of texture entries; their sampler index words follow
            // in one new row.
            if (e.Diffuse.Kind == 1)
            {
                row({});
                for (STextureEntry& t : m_image.items(*m_image.getAs<irr::res::vector<STextureEntry>>(e.Diffuse.Value)))
                    m_rows.back().push_back(irr::s32(t.Sampler.Offset));
            }
        }
        for (SMaterial& m : m_image.items(root->Materials))
        {
            text(m.Id);
            // Index words are cast to s32 before widening, so an unset word shows as -1 and not as
            // a large unsigned number.
            row({double(irr::s32(m.Effect.Offset)), double(irr::s32(m.Images[0].Offset)),
                 double(irr::s32(m.Images[1].Offset))});
        }
        for (SGeometry& g : m_image.items(root->Geometries))
        {
            text(g.Id);
            row({double(g.Kind)});
        }
        for (SController& c : m_image.items(root->Controllers))
        {
            row({double(c.Type)});
            text(c.Id);
            SMorph* morph = m_image.getAs<SMorph>(c.Data);
            text(morph->BaseSource);
            // Targets and weights have the same length n and share one row, all targets first: the
            // sample scene gives 1, 0, 9, 0.25, 0.5, 1.
            const irr::u32 n = irr::u32(morph->TargetCount);
            irr::res::Ptr<SGeometry>* targets = m_image.get(morph->Targets, n);
            irr::f32* weights = m_image.get(morph->Weights, n);
            row({});
            for (irr::u32 i = 0; i < n; ++i)
                m_rows.back().push_back(irr::s32(targets[i].Offset));
            for (irr::u32 i = 0; i < n; ++i)
                m_rows.back().push_back(weights[i]);
        }
        for (SEmitter& e : m_image.items(root->Emitters))
            text(e.Id);
        for (SForce& f : m_image.items(root->Forces))
            text(f.Id);
        for (SVisualScene& v : m_image.items(root->VisualScenes))
        {
            text(v.Id);
            text(v.Name);
            // The node count is written before the nodes, so a reader knows how many node dumps
            // follow.
            row({double(m_image.items(v.Nodes).Size)});
            for (SNode& n : m_image.items(v.Nodes))
                node(n);
        }
        for (SSceneInstance& s : m_image.items(root->Scenes))
        {
            row({double(s.Type)});
            // Each scene instance gives its type row and the URL of the record it refers to.
            text(m_image.get(s.Record)->URL);
        }
        return m_rows;
    }

private:
    // Takes the vector by value and moves it in, so temporary rows are not copied twice.
    void row(std::vector<double> values) { m_rows.push_back(std::move(values)); }

    // Each string becomes its own row of byte values read as unsigned; a missing string gives the
    // row {-1} and an empty string an empty row, so the two stay distinct.
    void text(const irr::res::String& word)
    {
        const irr::c8* t = m_image.get(word);
        row({});
        if (!t)
            m_rows.back().push_back(-1);
        for (; t && *t; ++t)
            m_rows.back().push_back(double(irr::u8(*t)));
    }

    // Appends each index word as a signed number to the last row instead of starting a new one;
    // callers open that row first.
    template <class T> void indices(const irr::res::vector<T>& words)
    {
        for (T& w : m_image.items(words))
            m_rows.back().push_back(irr::s32(w.Offset));
    }

    // An image sequence keeps its frame names in source 2.
    void animation(irr::collada::SAnimation& a, bool sequence = false)
    {
        using namespace irr::collada;
        // The header row holds the source, sampler and channel counts in that order.
        row({double(m_image.items(a.Sources).Size), double(m_image.items(a.Samplers).Size),
             double(m_image.items(a.Channels).Size)});
        for (SSource& s : m_image.items(a.Sources))
        {
            // Matched by address against the third source, so only that source is read as text
            // when dumping an image sequence.
            if (sequence && &s == &m_image.items(a.Sources)[2])
            {
                // The source's element data is read as an array of Count strings, one text row per
                // frame name.
                const irr::res::String* names = m_image.getAs<irr::res::String>(s.Elements.Data, s.Elements.Count);
                for (irr::s32 i = 0; i < s.Elements.Count; ++i)
                    text(names[i]);
                continue;
            }
            row({});
            // Other sources dump their raw element words as signed numbers on one row.
            for (irr::u32 e : m_image.items(s.Elements))
                m_rows.back().push_back(irr::s32(e));
        }
        for (SSampler& s : m_image.items(a.Samplers))
            row({double(s.Interpolation), double(irr::s32(s.Input.Offset)), double(irr::s32(s.Output.Offset)),
                 double(irr::s32(s.InTangent.Offset)), double(irr::s32(s.OutTangent.Offset))});
        for (SChannel& c : m_image.items(a.Channels))
        {
            text(c.BindURI);
            row({double(c.Type), double(c.TargetIndex)});
        }
    }

    // Depth first: identity texts, a transform row ending with the child and instance counts, each
    // instance, the user property, then each child in turn.
    void node(irr::collada::SNode& n)
    {
        using namespace irr::collada;
        text(n.UID);
        text(n.Name);
        text(n.ScopeID);
        row({n.Position[0], n.Position[1], n.Position[2], n.Rotation[0], n.Rotation[1], n.Rotation[2], n.Rotation[3],
             n.Scale[0], n.Scale[1], n.Scale[2], double(m_image.items(n.Children).Size),
             double(m_image.items(n.Instances).Size)});
        for (SInstance& i : m_image.items(n.Instances))
        {
            row({double(i.Type)});
            // Types other than 2, 3 and 9 hold only a URL; their type row is followed by that URL
            // and nothing else.
            if (i.Type != 2 && i.Type != 3 && i.Type != 9)
            {
                text(m_image.getAs<SInstanceURL>(i.Record)->URL);
                continue;
            }
            SInstanceEmitter* r = i.Type == 9 ? m_image.getAs<SInstanceEmitter>(i.Record) : nullptr;
            // An emitter record begins with a geometry record in Base, so both kinds share the
            // URL, file, layer and binding dump below.
            SInstanceGeometry* g = r ? &r->Base : m_image.getAs<SInstanceGeometry>(i.Record);
            text(g->URL);
            text(g->File);
            row({double(g->Layer), double(m_image.items(g->Bindings).Size)});
            for (SMaterialBinding& b : m_image.items(g->Bindings))
            {
                text(b.File);
                text(b.URL);
                row({double(b.Index)});
            }
            // Only emitters add their force URLs after the bindings.
            if (i.Type == 9)
                for (irr::res::String& f : m_image.items(r->Forces))
                    text(f);
        }
        SUserProperty* property = m_image.get(n.UserProperty);
        // A missing user property gives the row {-1}, the same marker text() uses for a missing
        // string.
        if (property)
            text(property->Text);
        else
            row({-1});
        for (SNode& c : m_image.items(n.Children))
            node(c);
    }

    const irr::res::File& m_image;
    Rows m_rows;
};
} // namespace bdae_test
