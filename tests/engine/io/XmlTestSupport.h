// Reading an XML reader's whole node sequence into one comparable UTF-8 trace.
#pragma once

#include "IReadFile.h"
#include "IXMLReader.h"

#include <string>

namespace io_test
{

//! One node per token, separated by spaces: "<name a=v b=w>" ("/>" for an empty element),
//! "</name>", "T(text)", "C(comment)", "D(cdata)", "?(name)"; texts are UTF-8.
std::string trace(irr::io::IXMLReader* reader);
std::string trace(irr::io::IXMLReaderUTF8* reader);

//! The trace of a memory text read with the wide or the narrow reader.
std::string traceWide(const std::string& bytes);
std::string traceNarrow(const std::string& bytes);

//! UTF-8 of a wide text.
std::string toUTF8(const std::wstring& text);

} // namespace io_test
