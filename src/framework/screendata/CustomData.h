#pragma once
// A bag of free values of a description: every attribute of the element, by name, as text.
#include <map>
#include <string>

#include "framework/screendata/DataItemBase.h"

namespace framework {

class CustomData : public DataItemBase {
public:
    explicit CustomData(const ItemNode& node);
    const std::map<std::string, std::string>& atts() const { return _atts; }
    bool has(const std::string& name) const { return _atts.count(name) > 0; }
    std::string getString(const std::string& name) const;              // empty when absent
    double getNumber(const std::string& name, double def = 0) const;   // the number at the start; def when absent or none
    int getInt(const std::string& name, int def = 0) const;            // the integer at the start; def when absent or none
    bool getBool(const std::string& name) const;                       // exactly "true"

private:
    std::map<std::string, std::string> _atts;
};

}  // namespace framework
