/*
 * Implements the line fixture around one shared script. SetUp hangs a new line under the scene
 * root and hands it to the angler helper, and TearDown detaches and drops it before the base
 * fixture tears down. Each run call reads a command word and up to six numbers, applies them to
 * the line or the player, and appends the command to the script the Python model replays. A "dump"
 * appends row(), so compareWithModel can pair the line's rows with the model's rows by position;
 * script and rows must grow in the same order.
 */
#include "LineRun.h"

#include "Levels/FishesArea.h"

#include "ISceneManager.h"
#include "ISceneNode.h"

#include "support/NumpyOracle.h"

#include <algorithm>
#include <cmath>

namespace fish_test
{

void LineTest::SetUp()
{
    FishTest::SetUp();
    line = new FishingLine();
    // The root takes its own reference here, so TearDown needs both remove() for the parent's
    // reference and drop() for the one from new.
    scene.smgr->getRootSceneNode()->addChild(line);
    angler(line);
}

void LineTest::TearDown()
{
    line->remove();
    line->drop();
    FishTest::TearDown();
}

void LineTest::run(const std::string& command)
{
    std::istringstream words(command);
    std::string op;
    words >> op;
    std::vector<float> a;
    for (float f; words >> f;)
        a.push_back(f);
    // Missing numbers become zero, so "update 33" leaves a[1] to a[5] at 0; any seventh or later
    // number is cut from a, though the script still carries the full command.
    a.resize(6, 0.f);
    const irr::core::vector3df v(a[0], a[1], a[2]);
    CPlayer* player = CSingletonFast<CPlayer>::s_instance;
    std::string modelCommand = command;

    if (op == "init")
        line->Init(v, a[3]);
    else if (op == "top")
        line->SetTopVertex(v);
    else if (op == "bottom")
        line->SetBottomVertex(v);
    else if (op == "throw")
        line->Throw(v, static_cast<unsigned int>(a[3]));
    else if (op == "update")
        line->Update(static_cast<unsigned int>(static_cast<int>(a[0])));
    else if (op == "reel")
        line->AddReelingForce(a[0]);
    else if (op == "shake")
        line->Shake(a[0]);
    else if (op == "tilt")
        line->SetTilt(a[0]);
    else if (op == "lure")
    {
        player->m_lure->m_type = static_cast<int>(a[0]);
        player->m_lure->m_driftFactor = a[1];
    }
    else if (op == "floor")
    {
        // Only the first floor command builds a bottom, but every floor command still reaches the
        // model's script.
        if (!bottomMade)
            addBottom(a[0]);
        bottomMade = true;
    }
    else if (op == "hooked")
    {
        // The fish is spawned once and kept, so "hooked 0" only takes it off the player and a
        // later "hooked 1" hangs the same fish again.
        if (a[0] != 0.f && !hookedFish)
            hookedFish = spawn(0, area({0, 0, 0}, 300));
        player->m_hookedFish = a[0] != 0.f ? hookedFish : nullptr;
        float height = 0.f;
        if (hookedFish)
        {
            const irr::core::aabbox3df& box = hookedFish->m_geometry->getBoundingBox();
            height = box.MaxEdge.Y - box.MinEdge.Y;
        }
        // The model has no mesh, so the command is rewritten to carry the fish's bounding-box
        // height, for example "hooked 1 42.000000" for a box 42 units tall.
        modelCommand = "hooked " + std::to_string(a[0] != 0.f ? 1 : 0) + " " + std::to_string(height);
    }
    else if (op == "boat")
    {
        player->m_basePos = v;
        player->m_aimPoint.set(a[3], a[4], a[5]);
    }
    else if (op == "angler")
    {
        if (!player->m_anglerNode)
            player->m_anglerNode = scene.smgr->addEmptySceneNode();
        player->m_anglerNode->setPosition(v);
        player->m_baseYaw = a[3];
        player->m_turnAngle = a[4];
    }
    else if (op == "reset")
        line->Reset();
    else if (op == "length")
        line->m_length = a[0];
    else if (op == "dump")
        rows.push_back(row());
    else
        ADD_FAILURE() << "unknown command " << command;
    // Every command, including dump and unknown ones, is written, so the model replays exactly the
    // sequence the line saw.
    script << modelCommand << "\n";
}

void LineTest::frames(int n, int dt)
{
    for (int i = 0; i < n; ++i)
        run("update " + std::to_string(dt));
}

std::vector<double> LineTest::row() const
{
    const Lure* lure = CSingletonFast<CPlayer>::s_instance->m_lure;
    // Twelve scalars come first, then x, y and z of each point, which is why PointIndex starts at
    // 12.
    std::vector<double> out = {line->m_length,
                               line->m_verticalSpeed,
                               double(line->m_hanging),
                               double(line->m_throwing),
                               double(line->m_blending),
                               double(line->m_resting),
                               double(line->m_reeling),
                               double(line->m_shaking),
                               double(line->m_shakeTime),
                               double(line->m_flightTime),
                               line->m_tilt,
                               double(lure->m_bottomTime)};
    for (const irr::core::vector3df& p : line->m_points)
        out.insert(out.end(), {p.X, p.Y, p.Z});
    return out;
}

void LineTest::compareWithModel()
{
    const std::vector<std::vector<double>> expected = test_support::runNumpyOracle(
        std::string(ANGLECREST_SOURCE_DIR) + "/tests/game/fish/line_model.py", script.str());
    // A different row count stops the comparison at once, since rows could no longer be paired.
    ASSERT_EQ(expected.size(), rows.size());
    int failures = 0;
    // Reporting stops after ten mismatching values so one early divergence does not flood the
    // output.
    for (size_t r = 0; r < rows.size() && failures < 10; ++r)
    {
        ASSERT_EQ(expected[r].size(), rows[r].size());
        for (size_t i = 0; i < rows[r].size(); ++i)
        {
            // Relative to the value, and for a point's coordinate to the point's largest one.
            double scale = std::max(1.0, std::fabs(expected[r][i]));
            if (i >= PointIndex(0, 0))
            {
                // Backs up to the point's x: for i = 19, (19 - 12) % 3 = 1 gives first = 18, so
                // values 18 to 20 (point 2) set the scale; a point at (1000, 0.05, 3) allows its y
                // an error of 0.1.
                const size_t first = i - (i - PointIndex(0, 0)) % 3;
                for (size_t c = first; c < first + 3; ++c)
                    scale = std::max(scale, std::fabs(expected[r][c]));
            }
            const double tolerance = 1e-4 * scale;
            if (std::fabs(rows[r][i] - expected[r][i]) > tolerance)
            {
                ADD_FAILURE() << "dump " << r << " value " << i << ": " << rows[r][i] << " vs model " << expected[r][i];
                ++failures;
            }
        }
    }
}

} // namespace fish_test
