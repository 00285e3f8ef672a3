// The base of every object built from a binary scene file: its identifier and the database it
// came from, whose copy keeps the file loaded while the object lives.
#pragma once

#include "collada/CColladaDatabase.h"

namespace irr
{
namespace collada
{

class IObject
{
public:
    explicit IObject(const CColladaDatabase& database, const c8* id = "") : m_id(id ? id : ""), m_database(database) {}
    virtual ~IObject() {}

    const c8* getId() const { return m_id; }
    const CColladaDatabase& getDatabase() const { return m_database; }

protected:
    const c8* m_id;
    CColladaDatabase m_database;
};

} // namespace collada
} // namespace irr
