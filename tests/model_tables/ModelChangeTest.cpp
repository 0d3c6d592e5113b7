// The P/O input rule and the port assignment of the automatic model change, on file kinds
// given by a fake tester (the real tester on real files is in ModelChangeFilesTest).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "models/ModelChange.h"

namespace orvane {
namespace {

using Names = std::array<std::string, 3>;

TEST(CheckPoText, EightOrNineDigitsAreAPo) {
    const struct {
        const char* input;
        bool isPo;
        const char* po;
    } cases[] = {
        {"12345678", true, "12345678"},
        {"A2345678", false, ""},  // a capital letter first: a label
        {"123456789", true, "123456789"},
        {"12345678X", true, "12345678"},  // a letter ninth is cut off
        {"12345678x", true, "12345678"},
        {"12345678@", false, ""},  // 0x40 is not above 0x40, and not a digit
        {"12345678-", false, ""},
        {"1234567", false, ""},
        {"1234567890", false, ""},
        {"a2345678", false, ""},  // not a capital, but not a digit either
        {"1234X678", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        const PoInputCheck check = CheckPoText(c.input);
        EXPECT_EQ(check.isPo, c.isPo) << c.input;
        EXPECT_EQ(check.poNumber, c.po) << c.input;
    }
}

// File kinds by name: A.. analog, D.. digital, H.. HDMI (a digital image too), T.. a 2 DVI-I
// model's file, X.. unreadable.
class FakeFiles {
  public:
    FileTester Tester() {
        return [this](const std::string& name) {
            tested.push_back(name);
            FileTests t;
            switch (name.empty() ? '-' : name[0]) {
                case 'A':
                    break;
                case 'D':
                    t.digital = true;
                    break;
                case 'H':
                    t.hdmi = t.digital = true;
                    break;
                case 'T':
                    t.twoDvi = t.digital = true;
                    break;
                default:
                    t.readOk = false;
                    break;
            }
            return t;
        };
    }
    std::vector<std::string> tested;
};

struct Case {
    Names names;
    int portSet;
    Names commit;
    Names record;
};

void ExpectAssignments(InterfaceType interface, const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        FakeFiles files;
        const PortAssignment r =
            AssignModelPorts(interface, c.names, files.Tester(), MenuLanguage::English);
        const std::string label = c.names[0] + "," + c.names[1] + "," + c.names[2];
        ASSERT_TRUE(r.ok()) << label << ": " << r.errorText;
        EXPECT_EQ(r.portSet, c.portSet) << std::hex << label;
        EXPECT_EQ(r.commitNames, c.commit) << label;
        EXPECT_EQ(r.names, c.record) << label;
    }
}

TEST(AssignModelPorts, FivePortJigPlacesEachKindOnItsPort) {
    ExpectAssignments(
        InterfaceType::RAD2059,
        {
            {{"A", "", ""}, 0x10000, {"A", "", ""}, {"A", "", ""}},
            {{"D", "", ""}, 0x01000, {"D", "", ""}, {"D", "", ""}},
            {{"H", "", ""}, 0x00010, {"H", "", ""}, {"H", "", ""}},
            // DVI listed before analog: the analog file becomes name 1.
            {{"D", "A", ""}, 0x11000, {"A", "D", ""}, {"A", "D", ""}},
            {{"A", "D", ""}, 0x11000, {"A", "D", ""}, {"A", "D", ""}},
            {{"A", "H", ""}, 0x10010, {"A", "H", ""}, {"A", "H", ""}},
            {{"H", "A", ""}, 0x10010, {"A", "H", ""}, {"A", "H", ""}},
            {{"D", "H", ""}, 0x01010, {"D", "H", ""}, {"D", "H", ""}},
            {{"D1", "D2", ""}, 0x01100, {"D1", "D2", ""}, {"D1", "D2", ""}},
            {{"H1", "H2", ""}, 0x00011, {"H1", "H2", ""}, {"H1", "H2", ""}},
            {{"A", "D", "H"}, 0x11010, {"A", "D", "H"}, {"A", "D", "H"}},
            {{"A", "D1", "D2"}, 0x11100, {"A", "D1", "D2"}, {"A", "D1", "D2"}},
            {{"A", "H1", "H2"}, 0x10011, {"A", "H1", "H2"}, {"A", "H1", "H2"}},
            {{"D", "H", "A"}, 0x11010, {"A", "D", "H"}, {"D", "H", "A"}},
            // The table leaves these in listing order; CommitLoad gets them in port order, or
            // the DVI image would be written to the HDMI port and the HDMI image to port 2.
            {{"H", "D", ""}, 0x01010, {"D", "H", ""}, {"H", "D", ""}},
            {{"A", "H", "D"}, 0x11010, {"A", "D", "H"}, {"A", "H", "D"}},
            // An empty name 1: the record copies name 2, CommitLoad gets the one file once.
            {{"", "D", ""}, 0x01000, {"D", "", ""}, {"D", "D", ""}},
            {{"", "A", ""}, 0x10000, {"A", "", ""}, {"A", "", ""}},
            // The third file is not tested for 2 DVI-I: here it counts as the second DVI.
            {{"A", "D", "T"}, 0x11100, {"A", "D", "T"}, {"A", "D", "T"}},
        });
}

TEST(AssignModelPorts, TwoAndThreePortJigsUseTheDigitalList) {
    const std::vector<Case> common = {
        {{"A", "", ""}, 0x10000, {"A", "", ""}, {"A", "", ""}},
        {{"D", "", ""}, 0x01000, {"D", "", ""}, {"D", "", ""}},
        {{"A", "D", ""}, 0x11000, {"A", "D", ""}, {"A", "D", ""}},
        {{"D", "A", ""}, 0x11000, {"A", "D", ""}, {"A", "D", ""}},
        // No HDMI test at these jigs: an HDMI image is a digital one.
        {{"A", "H", ""}, 0x11000, {"A", "H", ""}, {"A", "H", ""}},
    };
    ExpectAssignments(InterfaceType::ZAR2055, common);
    ExpectAssignments(InterfaceType::ZUV2058, common);
    ExpectAssignments(InterfaceType::IR, common);
    ExpectAssignments(InterfaceType::ZUV2058,
                      {{{"A", "D", "H"}, 0x11100, {"A", "D", "H"}, {"A", "D", "H"}},
                       {{"A", "", "D"}, 0x11100, {"A", "", "D"}, {"A", "", "D"}}});
    // The infrared link keeps a third name in the record but gives it no port.
    ExpectAssignments(InterfaceType::IR,
                      {{{"A", "D", "H"}, 0x11000, {"A", "D", ""}, {"A", "D", "H"}}});
}

TEST(AssignModelPorts, TheTwoPortJigDropsAThirdFileAfterItsMessage) {
    FakeFiles files;
    const PortAssignment r = AssignModelPorts(InterfaceType::ZAR2055, {"A", "D", "Z.DDC"},
                                              files.Tester(), MenuLanguage::English);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.portSet, 0x11000);
    EXPECT_EQ(r.names, (Names{"A", "D", ""}));
    EXPECT_EQ(r.thirdFileMessage,
              "Current DDC Interface Type : VED-2055(2-Port)\n\nCan NOT load 3'rd file (Z.DDC)");
    EXPECT_EQ(files.tested, (std::vector<std::string>{"A", "D"}));  // the third is not read
    const PortAssignment k = AssignModelPorts(InterfaceType::ZAR2055, {"A", "D", "Z.DDC"},
                                              files.Tester(), MenuLanguage::Korean);
    EXPECT_EQ(k.thirdFileMessage,
              "현재 DDC Interface 설정 : ZAR-2055(2-Port)\n\n3번째 File 열기 실패 (Z.DDC)");
    // The other jigs show no such message.
    EXPECT_TRUE(AssignModelPorts(InterfaceType::ZUV2058, {"A", "D", "Z"}, files.Tester(),
                                 MenuLanguage::English)
                    .thirdFileMessage.empty());
}

TEST(AssignModelPorts, ATwoDviPairGoesToPorts2And3AndShiftsTheRecord) {
    for (InterfaceType jig : {InterfaceType::RAD2059, InterfaceType::ZUV2058,
                              InterfaceType::ZAR2055, InterfaceType::IR}) {
        FakeFiles files;
        const PortAssignment r =
            AssignModelPorts(jig, {"T1", "T2", ""}, files.Tester(), MenuLanguage::English);
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(r.twoDviLoaded);
        EXPECT_EQ(r.portSet, 0x01100);
        EXPECT_EQ(r.names, (Names{"", "T1", "T2"}));
        // CommitLoad's entry for a pair is "#23:" N1 ",#23:" N2: the pair itself, not the
        // shifted names, or the load would look for a file named "#23:".
        EXPECT_EQ(r.commitNames, (Names{"T1", "T2", ""}));
    }
}

TEST(AssignModelPorts, DuplicatesStopTheChangeWithTheirMessage) {
    const struct {
        InterfaceType jig;
        Names names;
        PortAssignStatus status;
        const char* english;
        const char* korean;
    } cases[] = {
        {InterfaceType::RAD2059,
         {"A1", "A2", ""},
         PortAssignStatus::DuplicateAnalog,
         "[AutoModelChange] Find Duplicate Analog file in <Isdigitalfile.txt> file.... ERROR !!!",
         "[자동모델변경] <Isdigitalfile.txt> file에서 2개의 파일이 Analog로 중복 지정되어 있음... "
         "ERROR !!!"},
        {InterfaceType::RAD2059,
         {"A1", "", "A2"},
         PortAssignStatus::DuplicateAnalog,
         "[AutoModelChange] Find Duplicate Analog file in <Isdigitalfile.txt> file.... ERROR !!!",
         "[자동모델변경] <Isdigitalfile.txt> file에서 2개의 파일이 Analog로 중복 지정되어 있음... "
         "ERROR !!!"},
        // A third analog file after an analog and a digital one: a duplicate too, not a port
        // set with port 1 counted twice (0x21000).
        {InterfaceType::RAD2059,
         {"A1", "D", "A2"},
         PortAssignStatus::DuplicateAnalog,
         "[AutoModelChange] Find Duplicate Analog file in <Isdigitalfile.txt> file.... ERROR !!!",
         "[자동모델변경] <Isdigitalfile.txt> file에서 2개의 파일이 Analog로 중복 지정되어 있음... "
         "ERROR !!!"},
        {InterfaceType::RAD2059,
         {"D1", "D2", "D3"},
         PortAssignStatus::DuplicateDvi,
         "[AutoModelChange] Find Duplicate DVI file in <Isdigitalfile.txt> file.... ERROR !!!",
         "[자동모델변경] <Isdigitalfile.txt> file에서 2개의 파일이 DVI로 중복 지정되어 있음... "
         "ERROR !!!"},
        {InterfaceType::RAD2059,
         {"H1", "H2", "H3"},
         PortAssignStatus::DuplicateHdmi,
         "[AutoModelChange] Find Duplicate HDMI file in <Isdigitalfile.txt> file.... ERROR !!!",
         "[자동모델변경] <Isdigitalfile.txt> file에서 2개의 파일이 HDMI로 중복 지정되어 있음... "
         "ERROR !!!"},
        {InterfaceType::ZUV2058,
         {"D1", "D2", ""},
         PortAssignStatus::DuplicateDigital,
         "[AutoModelChange] Find Duplicate Digital file in <Isdigitalfile.txt> file.... ERROR "
         "!!!",
         "[자동모델변경] <Isdigitalfile.txt> file에서 2개의 파일이 Digital로 중복 지정되어 "
         "있음... ERROR !!!"},
        {InterfaceType::ZAR2055,
         {"A1", "A2", ""},
         PortAssignStatus::DuplicateAnalog,
         "[AutoModelChange] Find Duplicate Analog file in <Isdigitalfile.txt> file.... ERROR !!!",
         "[자동모델변경] <Isdigitalfile.txt> file에서 2개의 파일이 Analog로 중복 지정되어 있음... "
         "ERROR !!!"},
    };
    for (const auto& c : cases) {
        const std::string label = c.names[0] + "," + c.names[1] + "," + c.names[2];
        FakeFiles files;
        const PortAssignment en =
            AssignModelPorts(c.jig, c.names, files.Tester(), MenuLanguage::English);
        EXPECT_EQ(en.status, c.status) << label;
        EXPECT_EQ(en.errorText, c.english) << label;
        const PortAssignment ko =
            AssignModelPorts(c.jig, c.names, files.Tester(), MenuLanguage::Korean);
        EXPECT_EQ(ko.errorText, c.korean) << label;
    }
}

// A file that cannot be read would be tested on what slot 1 held before (the previous
// model's image), so its port, or a duplicate message, would name the wrong cause.
TEST(AssignModelPorts, AnUnreadableFileStopsTheAssignmentNamingIt) {
    const struct {
        InterfaceType jig;
        Names names;
        std::vector<std::string> tested;
    } cases[] = {
        {InterfaceType::RAD2059, {"A", "X.DDC", "D"}, {"A", "X.DDC"}},
        {InterfaceType::RAD2059, {"X.DDC", "", ""}, {"X.DDC"}},
        {InterfaceType::ZUV2058, {"D", "X.DDC", ""}, {"D", "X.DDC"}},
        // Name 1 is always read at these jigs, even when the table gives none.
        {InterfaceType::ZAR2055, {"", "D", ""}, {""}},
    };
    for (const auto& c : cases) {
        FakeFiles files;
        const PortAssignment r =
            AssignModelPorts(c.jig, c.names, files.Tester(), MenuLanguage::English);
        EXPECT_EQ(r.status, PortAssignStatus::FileUnreadable) << c.names[1];
        EXPECT_EQ(r.errorText, "[Load File Error] Can Not Open File : " + c.tested.back());
        EXPECT_EQ(files.tested, c.tested);
    }
    FakeFiles files;
    EXPECT_EQ(AssignModelPorts(InterfaceType::RAD2059, {"X1", "", ""}, files.Tester(),
                               MenuLanguage::Korean)
                  .errorText,
              "[파일 열기 실패] File을 찾을 수 없음: X1");
}

TEST(ModelChangeTexts, LogLinesInBothLanguages) {
    EXPECT_EQ(PoNotFoundText(MenuLanguage::English, "10000009"),
              "[AutoModelChange] Can't find PO(10000009) in <po_model.dat> file... ERROR !!!");
    EXPECT_EQ(PoNotFoundText(MenuLanguage::Korean, "10000009"),
              "[자동모델변경] <po_model.dat> file에서 PO(10000009)를 찾을수 없음... ERROR !!!");
    EXPECT_EQ(ModelNotFoundText(MenuLanguage::English, "10000009", "M9"),
              "[AutoModelChange] Can't find Model(10000009:M9)in <ddc_modelcode.txt> file... "
              "ERROR !!!");
    EXPECT_EQ(ModelNotFoundText(MenuLanguage::Korean, "10000009", "M9"),
              "[자동모델변경] 모델(10000009:M9)을 찾을수 없음.in <ddc_modelcode.txt> file... "
              "ERROR !!!");
    EXPECT_EQ(ChangeCompleteText(MenuLanguage::English, "10000004", "FPD1765-2DVI",
                                 {"", "FPD17A.DDC", "FPD17D.DDC"}),
              "[AutoModelChange] Compleate !!! (10000004 : FPD1765-2DVI : ,FPD17A.DDC,FPD17D.DDC)");
}

}  // namespace
}  // namespace orvane
