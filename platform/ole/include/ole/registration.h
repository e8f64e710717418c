// A class's record in the machine's registry, under HKEY_CLASSES_ROOT:
//
//   <ProgID>                          = type name
//   <ProgID>\CLSID                    = {class id}
//   CLSID\{class id}                  = type name
//   CLSID\{class id}\ProgID           = <ProgID>
//   CLSID\{class id}\LocalServer32    = server path
//   CLSID\{class id}\InprocHandler32  = "ole2.dll"
//   CLSID\{class id}\Insertable       (present: containers offer the class)
//   CLSID\{class id}\verb\0           = "&Edit,0,2"   (and verb\1 "&Open,0,2")
#pragma once

#include <windef.h>

#include <optional>
#include <string>

namespace platform::ole {

std::string ClsidText(const CLSID& clsid);
std::optional<CLSID> ParseClsid(const std::string& text);

struct ClassRecord {
    CLSID clsid{};
    std::string progId;
    std::string typeName;
    std::string serverPath;
};
bool RegisterServerClass(const ClassRecord& record);
// The LocalServer32 path of the class, if it is registered.
std::optional<std::string> ServerPath(const CLSID& clsid);
std::optional<CLSID> ClassOfProgId(const std::string& progId);

}  // namespace platform::ole
