// STAND-IN (fish simulation): the fish calls the menu background makes, recorded for tests as
// "Fish::<call> <species> [<argument>]". The simulation's own fish replaces this file.
#include "Actors/Fish.h"

#include "StandIns.h"

#include <string>

namespace
{
void Record(const Fish* fish, const char* call, const std::string& argument = "")
{
    StandInCalls().push_back(std::string("Fish::") + call + " " + std::to_string(fish->GetSpecies()) +
                             (argument.empty() ? "" : " " + argument));
}
} // namespace

Fish::Fish(const FishInfo* info) : m_info(info), m_weight(0.0f), m_length(0.0f) {}

Fish::~Fish() = default;

void Fish::Init(FishesArea* /*area*/)
{
    Record(this, "Init");
}

void Fish::Update(unsigned int dt)
{
    Record(this, "Update", std::to_string(dt));
}

void Fish::SetVisible(bool visible)
{
    Record(this, "SetVisible", visible ? "true" : "false");
}
