// Kinds of the values an attribute list holds.
#pragma once

namespace irr
{
namespace io
{
//! The kind of an attribute; the list reports EAK_UNKNOWN for a missing one.
/** Each kind has a type name (getTypeString), which is also its XML element name. 9 and 24 belong to
    no kind. */
enum E_ATTRIBUTE_KIND
{
    EAK_INT = 0,           //!< "int"
    EAK_FLOAT = 1,         //!< "float"
    EAK_STRING = 2,        //!< "string"
    EAK_BOOL = 3,          //!< "bool"
    EAK_ENUM = 4,          //!< "enum"
    EAK_COLOR = 5,         //!< "color"
    EAK_COLORF = 6,        //!< "colorf"
    EAK_VECTOR3D = 7,      //!< "vector3d"
    EAK_POSITION2D = 8,    //!< "position"
    EAK_RECT = 10,         //!< "rect"
    EAK_MATRIX = 11,       //!< "matrix"
    EAK_QUATERNION = 12,   //!< "quaternion"
    EAK_BBOX = 13,         //!< "box3d"
    EAK_PLANE = 14,        //!< "plane"
    EAK_TRIANGLE3D = 15,   //!< "triangle"
    EAK_LINE2D = 16,       //!< "line2d"
    EAK_LINE3D = 17,       //!< "line3d"
    EAK_STRINGWARRAY = 18, //!< "stringwarray"
    EAK_FLOATARRAY = 19,   //!< "floatlist"
    EAK_INTARRAY = 20,     //!< "intlist"
    EAK_BINARY = 21,       //!< "binary"
    EAK_TEXTURE = 22,      //!< "texture"
    EAK_USER_POINTER = 23, //!< "userPointer"
    EAK_UNKNOWN = 25       //!< "unknown"
};
} // namespace io
} // namespace irr
