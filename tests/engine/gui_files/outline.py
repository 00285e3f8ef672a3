# Reads a GUI file (UTF-8) with the standard XML parser and prints its element tree, one line per
# "irr_gui" or "element", indented by two spaces per level: the tag, or the element's type. Exits 1
# when a GUI element does not start with its "attributes" or holds anything else.
import sys
import xml.etree.ElementTree as ET


def walk(node, depth):
    name = node.tag if node.tag == "irr_gui" else node.get("type")
    print("  " * depth + name)
    children = list(node)
    if not children or children[0].tag != "attributes":
        sys.exit(1)
    for child in children[1:]:
        if child.tag != "element":
            sys.exit(1)
        walk(child, depth + 1)


walk(ET.parse(sys.argv[1]).getroot(), 0)
