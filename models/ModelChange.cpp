#include "models/ModelChange.h"

#include <initializer_list>
#include <utility>

#include "models/ModelTableTexts.h"

namespace orvane {

PoInputCheck CheckPoText(const std::string& input) {
    PoInputCheck check;
    if (input.size() != 8 && input.size() != 9) return check;
    if (input[0] >= 'A' && input[0] <= 'Z') return check;
    std::string po = input;
    if (po.size() == 9 && static_cast<unsigned char>(po[8]) > 0x40) po.resize(8);
    for (char c : po)
        if (c < '0' || c > '9') return check;
    check.isPo = true;
    check.poNumber = std::move(po);
    return check;
}

namespace {

int PortIndex(int port) {
    switch (port) {
        case kPort1:
            return 0;
        case kPort2:
            return 1;
        case kPort3:
            return 2;
        case kPort4:
            return 3;
        default:
            return 4;
    }
}

bool Has(int set, int port) {
    return (set & (port * 0xF)) != 0;
}

class Assigner {
  public:
    Assigner(const std::array<std::string, 3>& names, const FileTester& tester,
             MenuLanguage language)
        : tester_(tester), language_(language) {
        r_.names = names;
    }

    PortAssignment FivePort();
    PortAssignment TwoOrThreePort(InterfaceType interface);

  private:
    // Tests the file; false (with the load-error result) when it could not be read.
    bool Test(const std::string& name, FileTests* tests) {
        *tests = tester_ ? tester_(name) : FileTests{};
        if (tests->readOk) return true;
        Fail(PortAssignStatus::FileUnreadable,
             std::string(model_texts::kLoadFileError.In(language_)) + name);
        return false;
    }
    void Put(int port, const std::string& name) {
        r_.portSet += port;
        r_.portFiles[static_cast<std::size_t>(PortIndex(port))] = name;
    }
    void Fail(PortAssignStatus status, std::string text) {
        r_.status = status;
        r_.errorText = std::move(text);
    }
    void Fail(PortAssignStatus status, const BiText& text) { Fail(status, text.In(language_)); }
    // The first file: a 2 DVI-I model's first half and a digital file on port 2, an HDMI file
    // on port 4 where the jig has one, anything else on port 1.
    void PutFirst(const std::string& name, const FileTests& t, bool hdmiPort) {
        if (t.twoDvi) {
            Put(kPort2, name);
            r_.twoDviLoaded = true;
        } else if (hdmiPort && t.hdmi) {
            Put(kPort4, name);
        } else if (t.digital) {
            Put(kPort2, name);
        } else {
            Put(kPort1, name);
        }
    }
    // A 2 DVI-I model's second half goes to port 3.
    void PutSecondTwoDvi(const std::string& name) {
        Put(kPort3, name);
        r_.twoDviLoaded = true;
    }
    // An analog second file takes port 1 and the first place among the names, unless the first
    // file took port 1 already (false: the duplicate).
    bool PutSecondAnalog(const std::string& name) {
        if (r_.portSet == kPort1) {
            Fail(PortAssignStatus::DuplicateAnalog, model_texts::kDuplicateAnalog);
            return false;
        }
        std::swap(r_.names[0], r_.names[1]);
        Put(kPort1, name);
        return true;
    }
    // A digital or HDMI second file of the 5-port jig: the kind's second port when the first
    // file took its first, else its first port and, when there was no first file, its place.
    void PutSecondOfKind(const std::string& name, int first, int second) {
        if (r_.portSet == first) {
            Put(second, name);
            return;
        }
        if (r_.names[0].empty()) r_.names[0] = name;
        Put(first, name);
    }
    // The first of the kind's ports still free; false (the duplicate) when none is.
    bool PutOnFreePort(const std::string& name, std::initializer_list<int> ports,
                       PortAssignStatus duplicate, const BiText& text) {
        for (int port : ports) {
            if (Has(r_.portSet, port)) continue;
            Put(port, name);
            return true;
        }
        Fail(duplicate, text);
        return false;
    }
    PortAssignment Finish();

    const FileTester& tester_;
    MenuLanguage language_;
    PortAssignment r_;
};

PortAssignment Assigner::FivePort() {
    auto& n = r_.names;
    FileTests t;
    if (!n[0].empty()) {
        const std::string name = n[0];
        if (!Test(name, &t)) return r_;
        PutFirst(name, t, true);
    }
    if (!n[1].empty()) {
        const std::string name = n[1];
        if (!Test(name, &t)) return r_;
        if (t.twoDvi) {
            PutSecondTwoDvi(name);
        } else if (t.hdmi) {
            PutSecondOfKind(name, kPort4, kPort5);
        } else if (t.digital) {
            PutSecondOfKind(name, kPort2, kPort3);
        } else if (!PutSecondAnalog(name)) {
            return r_;
        }
    }
    if (!n[2].empty()) {
        // The third file takes the second port of its kind when the first is taken, and is a
        // duplicate when both are. For analog there is one port: port 1 taken in any set
        // (0x11000 or 0x10010 as well) is the duplicate, not a set with a port counted twice.
        const std::string name = n[2];
        if (!Test(name, &t)) return r_;
        bool put = false;
        if (t.hdmi)
            put = PutOnFreePort(name, {kPort4, kPort5}, PortAssignStatus::DuplicateHdmi,
                                model_texts::kDuplicateHdmi);
        else if (t.digital)
            put = PutOnFreePort(name, {kPort2, kPort3}, PortAssignStatus::DuplicateDvi,
                                model_texts::kDuplicateDvi);
        else
            put = PutOnFreePort(name, {kPort1}, PortAssignStatus::DuplicateAnalog,
                                model_texts::kDuplicateAnalog);
        if (!put) return r_;
    }
    return Finish();
}

PortAssignment Assigner::TwoOrThreePort(InterfaceType interface) {
    auto& n = r_.names;
    FileTests t;
    {
        // Name 1 is always read, even when the table gives none.
        const std::string name = n[0];
        if (!Test(name, &t)) return r_;
        PutFirst(name, t, false);
    }
    if (!n[1].empty()) {
        const std::string name = n[1];
        if (!Test(name, &t)) return r_;
        if (t.twoDvi) {
            PutSecondTwoDvi(name);
        } else if (t.digital) {
            if (r_.portSet == kPort2) {
                Fail(PortAssignStatus::DuplicateDigital, model_texts::kDuplicateDigital);
                return r_;
            }
            Put(kPort2, name);                // after the analog name 1: 0x11000
        } else if (!PutSecondAnalog(name)) {  // before the digital name 1: 0x11000
            return r_;
        }
    }
    if (!n[2].empty()) {
        switch (interface) {
            case InterfaceType::ZUV2058:
                // The third file goes to port 3 untested: the set is all three ports.
                for (int port : {kPort1, kPort2})
                    if (!Has(r_.portSet, port)) r_.portSet += port;
                if (Has(r_.portSet, kPort3)) r_.portSet -= kPort3;
                Put(kPort3, n[2]);
                break;
            case InterfaceType::ZAR2055:
                r_.thirdFileMessage =
                    std::string(model_texts::kThirdFileAt2Port.In(language_)) + n[2] + ")";
                n[2].clear();
                break;
            default:  // the infrared link: the third name stays, with no port
                break;
        }
    }
    return Finish();
}

PortAssignment Assigner::Finish() {
    if (r_.twoDviLoaded) r_.names = {std::string(), r_.names[0], r_.names[1]};
    std::size_t k = 0;
    for (int port : {kPort1, kPort2, kPort3, kPort4, kPort5}) {
        if (!Has(r_.portSet, port) || k == r_.commitNames.size()) continue;
        r_.commitNames[k++] = r_.portFiles[static_cast<std::size_t>(PortIndex(port))];
    }
    return r_;
}

}  // namespace

PortAssignment AssignModelPorts(InterfaceType interface, const std::array<std::string, 3>& names,
                                const FileTester& tester, MenuLanguage language) {
    Assigner assigner(names, tester, language);
    if (interface == InterfaceType::RAD2059) return assigner.FivePort();
    return assigner.TwoOrThreePort(interface);
}

std::string PoNotFoundText(MenuLanguage language, const std::string& poNumber) {
    return Format(model_texts::kPoNotFound.In(language), poNumber.c_str());
}

std::string ModelNotFoundText(MenuLanguage language, const std::string& poNumber,
                              const std::string& modelCode) {
    return Format(model_texts::kModelNotFound.In(language), poNumber.c_str(), modelCode.c_str()) +
           model_texts::kModelNotFoundTail;
}

std::string ChangeCompleteText(MenuLanguage language, const std::string& poNumber,
                               const std::string& modelCode,
                               const std::array<std::string, 3>& names) {
    return Format(model_texts::kChangeComplete.In(language), poNumber.c_str(), modelCode.c_str(),
                  names[0].c_str(), names[1].c_str(), names[2].c_str());
}

}  // namespace orvane
