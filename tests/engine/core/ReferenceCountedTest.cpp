/*
 * Checks objects made with the hinted new: grab and drop move the count. Only the drop that
 * reaches zero calls onDelete and then the destructor, recorded in order in a shared log.
 */
#include "IReferenceCounted.h"
#include "MemHint.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class Probe : public virtual irr::IReferenceCounted
{
public:
    explicit Probe(std::string& log) : m_log(log) { setDebugName("Probe"); }
    ~Probe() override { m_log += "destroyed;"; }

protected:
    void onDelete() override { m_log += "onDelete;"; }

private:
    std::string& m_log;
};
} // namespace

TEST(ReferenceCounted, LastDropCallsOnDeleteOnceThenDeletes)
{
    std::string log;
    Probe* p = new (irr::MemHint(0)) Probe(log);
    EXPECT_EQ(p->getReferenceCount(), 1);
    EXPECT_STREQ(p->getDebugName(), "Probe");

    p->grab();
    EXPECT_EQ(p->getReferenceCount(), 2);
    EXPECT_FALSE(p->drop());
    EXPECT_EQ(p->getReferenceCount(), 1);
    EXPECT_EQ(log, "");

    const irr::IReferenceCounted* asConst = p;
    // Dropping through a const pointer works too; this drop deletes p, so p is not touched
    // afterwards.
    EXPECT_TRUE(asConst->drop());
    EXPECT_EQ(log, "onDelete;destroyed;");
}

TEST(ReferenceCounted, ACreatedObjectDiesOnItsFirstDrop)
{
    std::string log;
    EXPECT_TRUE((new (irr::MemHint(0)) Probe(log))->drop());
    EXPECT_EQ(log, "onDelete;destroyed;");
}
