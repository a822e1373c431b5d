"""Prints an XML report as the parser reads it: the root's name, then one
line per item with name=value pairs, line breaks and tabs made visible."""
import sys
import xml.etree.ElementTree as ElementTree


def visible(text):
    text = text or ""
    return text.replace("\n", "\\n").replace("\r", "\\r").replace("\t", "\\t")


root = ElementTree.parse(sys.argv[1]).getroot()
out = ["root=" + root.tag]
for item in root:
    out.append("|".join(child.tag + "=" + visible(child.text) for child in item))
sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))
