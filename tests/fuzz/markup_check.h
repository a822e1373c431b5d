#pragma once

#include <set>
#include <string>

// Minimal well-formedness checks for the reports the fuzz targets write.
// Both return an empty text when the document passes, else what is wrong
// and where.

// XML: one declaration, one root element, properly nested elements whose
// names are all in `names` (so no value ever became an element), character
// data without '<' or control characters, only the predefined entities and
// character references, and valid UTF-8 throughout.
std::string checkXml(const std::string& document, const std::set<std::string>& names);

// HTML as the reports write it: after the doctype, every '<' opens or closes
// a tag of `tags` with attributes of `attributes`, each value quoted or a
// plain word; every '&' starts a complete known entity; no '>' stands in text;
// the title holds text only; and the document ends with "</body></html>".
std::string checkHtml(const std::string& document, const std::set<std::string>& tags,
                      const std::set<std::string>& attributes);
