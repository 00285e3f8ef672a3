// The spot intros: the boat runs in from open water to its resting place while the camera flies
// from over the water to a view of the boat.
#include "PlayModels.h"

#include <algorithm>
#include <cmath>

namespace content
{

using namespace models;

namespace
{
const float Degree = 3.14159265f / 180;
const int32_t kKeyStep = 250;
//! The sun's distance from the camera's start and its height above the start view (degrees).
const float kSunDistance = 20000;
const float kSunElevation = 10;
//! Height above the water that the camera looks at on the boat at the end.
const float kBoatLookHeight = 100;

Vec3 Lerp(const Vec3& a, const Vec3& b, float t)
{
    return a + (b - a) * t;
}

float EaseOut(float t)
{
    return 1 - (1 - t) * (1 - t);
}

float Smooth(float t)
{
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

Rotation Heading(float degrees)
{
    return Rotation::Turn(Vec3(0, 1, 0), degrees * Degree);
}
} // namespace

const Painting& IntroPainting()
{
    static const Painting painting("Level_intro.png", {{128, 128, 128, 255}});
    return painting;
}

ModelFile MakeIntro(const SpotLayout& spot)
{
    ModelFile file(spot.introFile, IntroPainting());
    Model& model = file.model;
    const Vec3 lift(0, kBoatEndHeight, 0);

    ModelNode boatEnd("BoatEnd", spot.boatEnd + lift);
    boatEnd.rotation = Heading(spot.heading);
    // "Boat" hangs under a node at the water, kBoatEndHeight below "BoatEnd"'s level: its own
    // keys end on "BoatEnd"'s position while the boat it carries rides on the water.
    ModelNode water("BoatWater", -lift);

    // The boat runs in bow first, then turns to its resting heading over the last 40 percent.
    const Vec3 run = spot.boatEnd - spot.boatStart;
    const float runHeading = -std::atan2(run.z, run.x) / Degree; // the bow, +x, along the run
    float turn = std::fmod(spot.heading - runHeading, 360.f);
    if (turn > 180)
        turn -= 360;
    if (turn <= -180)
        turn += 360;
    ModelNode boat("Boat", spot.boatStart + lift);
    boat.rotation = Heading(spot.heading - turn);
    water.children.push_back(boat);

    // The camera starts looking level at the boat's start and ends looking down at the boat.
    const Vec3 arcTop = Lerp(spot.cameraStart, spot.cameraEnd, 0.5f) + Vec3(0, 250, 0);
    for (int32_t time = 0; time <= kIntroLength; time += kKeyStep)
    {
        const float u = float(time) / float(kIntroLength);
        const Vec3 boat = Lerp(spot.boatStart, spot.boatEnd, EaseOut(u));
        model.keyPosition("Boat", time, boat + lift);
        model.keyRotation("Boat", time, Heading(spot.heading - turn * (1 - Smooth((u - 0.6f) / 0.4f))));
        const float c = Smooth(u);
        const Vec3 camera = Lerp(Lerp(spot.cameraStart, arcTop, c), Lerp(arcTop, spot.cameraEnd, c), c);
        model.keyPosition("Camera", time, camera);
        const float lookHeight = kBoatLookHeight + (spot.cameraStart.y - kBoatLookHeight) * (1 - c);
        model.keyPosition("CameraTarget", time, boat + Vec3(0, lookHeight, 0));
    }
    model.addClip("flyover", 0, kIntroLength);

    // The sun stands a little above the start view, far out in the direction the camera faces.
    Vec3 facing = spot.boatStart - spot.cameraStart;
    facing.y = 0;
    facing = facing.normalised();
    const Vec3 toSun = facing * std::cos(kSunElevation * Degree) + Vec3(0, std::sin(kSunElevation * Degree), 0);

    // The animated nodes rest where their clip starts.
    model.nodes() = {ModelNode("Sun", spot.cameraStart + toSun * kSunDistance), boatEnd, water,
                     ModelNode("Camera", spot.cameraStart),
                     ModelNode("CameraTarget", spot.boatStart + Vec3(0, spot.cameraStart.y, 0))};
    return file;
}

} // namespace content
