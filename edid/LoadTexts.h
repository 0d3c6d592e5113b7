/*
 * Gives the load code its wording as compile-time constants. A BiText is reduced to one string
 * with In(language) at the moment of use, while a plain const char* is shown as it stands in
 * either language. Texts with % marks go through Format, which fills them in argument order, so
 * both halves of a pair have to keep the same marks in the same order. Several others are prefixes
 * to which the loader appends a name or path.
 */
#pragma once
// The operator texts of the load dialog, the loader and the recent-file list, both languages.
// Where the station only ever had one text, both halves are the same.
#include "core/Texts.h"

namespace orvane::load_texts {

// ---- File kind tests ---------------------------------------------------------------------

inline constexpr BiText kIsDigitalError{"[파일 열기 실패] %s는 Digital File입니다.!",
                                        "[Load File Error] %s is Digital File!"};
inline constexpr BiText kIsDigitalConnect{
    "[파일 열기] %s는 Digital 입니다.\r\n\t %d번 포트에 연결되었습니다.",
    "[Load File] %s is Digital File\r\n\t Connect to #%d-Port"};
// The loader shows this for a lone file on port 2 or 3 whose image is not digital. HDMI is tested
// first, so an HDMI file there gets kIsHdmi instead. A Service station skips both checks.
inline constexpr BiText kNotDigital{
    "[파일 열기 실패] %s는 Digital 이 아님! \r\n\t 반드시 Digital File이어야함.",
    "[Load File Error] %s is Not Digital File!  \r\n\t You have to select Digital File"};
// Although it reads as plain information, the loader uses it as a refusal: an HDMI image loaded
// alone on port 1, 2 or 3 brings it up, and the slots go back to what they held.
inline constexpr BiText kIsHdmi{"[파일 열기] %s는 HDMI File입니다.", "[Load File] %s is HDMI File"};
inline constexpr BiText kIsHdmiConnect{
    "[파일 열기] %s는 HDMI File입니다.\r\n\t %d번 포트에 연결되었습니다.",
    "[Load File] %s is HDMI File\r\n\t Connect to #%d-Port"};

// Every "same file" refusal reads the same in Korean.
inline constexpr const char* kSameFileKorean =
    "[파일 열기] 열고자 하는 2개의 파일은 같은 것임... 실패 !!!";
inline constexpr BiText kSameDvi{
    kSameFileKorean, "[Load File] The same file name between DVI-1 and DVI-2... Error !!!"};
inline constexpr BiText kSameHdmi{
    kSameFileKorean, "[Load File] The same file name between HDMI-1 and HDMI-2... Error !!!"};
inline constexpr BiText kSameAnalogDigital{
    kSameFileKorean, "[Load File] The same file name between Analog and Digital... Error !!!"};
inline constexpr BiText kSameDigitalUnderscore{
    kSameFileKorean, "[Load File] The same file name between Digital_1 and Digital_2... Error !!!"};
inline constexpr BiText kSameDigitalDash{
    kSameFileKorean, "[Load File] The same file name between Digital-1 and Digital-2... Error !!!"};
inline constexpr BiText kSameFirstSecond{
    kSameFileKorean, "[Load File] The same file name 1st and 2nd file ... Error !!!"};

inline constexpr BiText kTwoDviWrongButton{
    "ERROR !!!\r\n\r\n[파일 열기] 2 DVI-I 모델용 파일을 선택하였습니다.\r\n2 DVI-I 원하시면 2 "
    "DVI-I전용 "
    "버턴을 이용하여 열어주세요.",
    "ERROR !!!\r\n\r\n[Load File] One(Both) of these file is(are) selected for 2 DVI-I "
    "model\r\nIf You want 2 DVI-I, Select 2 DVI-I button and Reopen please....."};
// In the loader this refuses nothing: once the week is settled, it is boxed and logged when both
// items are tagged "#23:" or the model itself is a 2 DVI-I one, and the load goes on.
inline constexpr BiText kTwoDviSelected{
    "[파일 열기] 2 DVI-I 모델용 파일을 선택하였습니다.",
    "[Load File] One(Both) of these file is(are) selected for 2 DVI-I model"};

// ---- Load dialog ---------------------------------------------------------------------------

inline constexpr BiText kAnalogAccepted{
    "[파일 열기] %s는 Analog 입니다.\r\n\t1번 포트에 연결되었습니다.",
    "[Load File] %s is Analog File\r\n\tConnect to 1-Port"};
inline constexpr BiText kAnalogInfo{"[파일 열기] %s는 Analog 입니다.",
                                    "[Load File] %s is Analog File"};
inline constexpr BiText kAnalogAlreadyOfTwo{
    "[파일 열기] Analog 파일이 2개가 선택 되었음.... 에러 !!!",
    "[Load File] The Analog file is already Selected ...ERROR !!!"};
// The English is the same as in kAnalogAlreadyOfTwo and the Korean differs by one dot, so merging
// the two would change what is shown.
inline constexpr BiText kAnalogAlreadyOfThree{
    "[파일 열기] Analog 파일이 2개가 선택 되었음... 에러 !!!",
    "[Load File] The Analog file is already Selected ...ERROR !!!"};
inline constexpr BiText kCanceled{"취소 되었습니다", "[Load File] Canceled..."};
inline constexpr BiText kNotTwoDviFile{"ERROR !!!\r\n[파일 열기] %s는 2 DVI-I용 파일이 아닙니다.",
                                       "ERROR !!!\r\n[Load File] %s isn't file for 2 DVI-I model"};
inline constexpr BiText kTwoDviSameName{
    "ERROR !!!\r\n[파일 열기] 열고자 하는 2개의 파일은 같은 것임... 실패 !!!",
    "ERROR !!!\r\n[Load File] The same file name between Analog and Digital... Error !!!"};
// A picked file that does not read as a .ddc file is refused at once: its kind could not be
// tested (the slot still holds the previous file).
inline constexpr BiText kUnreadableFile{"[파일 열기 실패] %s는 DDC 파일로 읽을 수 없습니다.!",
                                        "[Load File Error] %s can't be read as a DDC file!"};
// Serves both an empty choice at commit and an entry whose items put no file on a port, such as
// one made only of "---" names.
inline constexpr BiText kNoDataFile{"[열기] 데이타 파일을 선택하지 않았음....!!!",
                                    "[Load] No selected DATA_FILE....  WARNING!!!!"};
inline constexpr const char* kLoadCanceled = "[Load] The File....  Cancel !!!";

// File-open box titles. Those beginning "1st", "First" or "Analog file:" are English in both
// languages.
inline constexpr BiText kOpenAnalog{"[열기] Analog 파일", "[Open] Analog file"};
inline constexpr BiText kOpenDigital{"[열기] Digital 파일", "[Open] Digital file"};
inline constexpr const char* kFirstAnalogSpaced = "1st Open Analog file ?";
inline constexpr const char* kFirstAnalog = "1st Open Analog file?";
inline constexpr const char* kFirstDigital = "1st Open Digital file ?";
inline constexpr const char* kSecondDvi1AfterAnalog =
    "1st Analog file: [%s]... 2nd Open DVI-1 file?";
inline constexpr const char* kSecondDigitalAfterAnalog =
    "1st Analog file: [%s]... 2nd Open Digital file?";
inline constexpr const char* kSecondDigitalAfterDvi1 =
    "1st DVI-1 file: [%s]... 2nd Open Digital file?";
inline constexpr const char* kSecondOfThree = "First Analog file: [%s]... 2nd Open Digital-1 file?";
inline constexpr const char* kThirdOfThree =
    "Analog file: [%s], DVI-1 file: [%s]... 3rd Open DVI-2 file?";
inline constexpr BiText kOpenOneModel{"[열기] 1개의 파일만 열기1", "[Open] For One Model"};
inline constexpr BiText kOpenTwoModel[2] = {{"[열기] 1/2 번째 파일", "[Open] 1/2 For Two Model: "},
                                            {"[열기] 2/2 번째 파일", "[Open] 2/2 For Two Model: "}};
inline constexpr BiText kOpenThreeModel[3] = {
    {"[열기] 1/3 번째 파일", "[Open] 1/3 For Three Model: "},
    {"[열기] 2/3 번째 파일", "[Open] 2/3 For Three Model: "},
    {"[열기] 3/3 번째 파일", "[Open] 3/3 For Three Model: "}};

// File-open box filters.
inline constexpr const char* kAnalogFilter = "Analog DDC File (*.ddc)|*.ddc||";
// A single | parts the shown name from the pattern and the doubled | ends the list, the usual
// Windows file-dialog form. The pattern is *.ddc for every kind, so the filter names the kind
// wanted but cannot enforce it.
inline constexpr const char* kDvi1Filter = "Digital(DVI-1) DDC File (*.ddc)|*.ddc||";
inline constexpr const char* kDvi2HdmiFilter = "Digital(DVI-2/HDMI) DDC File (*.ddc)|*.ddc||";
inline constexpr const char* kAnyKindFilter = "Analog,DVI or HDMI DDC File (*.ddc)|*.ddc||";
inline constexpr const char* kHdmi2Filter = "Digital(HDMI-2) DDC File (*.ddc)|*.ddc||";

// ---- Commit and loading ----------------------------------------------------------------------

inline constexpr BiText kSameNameBox{"에러:열고자하는 2개의 파일명이 같음... 실패!!!",
                                     "Error: The same file name between Analog and Digital"};
inline constexpr const char* kLoadFail = "[Load] The File....  Fail !!!!";
// Comes up when BuildLoadEntry returns nothing, which means a port set unknown to the station; no
// file has been read by then.
inline constexpr const char* kProgramWrong = "Program was wrong !!!!! Call Mr.Tenvik";
inline constexpr const char* kCantFindFileBox = "Can't Find File!!\n\n";
// Logged together with kCantFindFileBox for the same missing file, with the path appended to both
// rather than formatted in. The loader checks every file before it reads the first, so the slots
// are still untouched.
inline constexpr BiText kCantFindFileLog{"[파일 열기] Error!!... 파일을 찾을 수 없습니다. : ",
                                         "[File Open] Error!!... Can't find File : "};
// Covers combined port sets and names no file: an HDMI image in slot 2 on #1,2 or #1,3, or in slot
// 3 on #1,2,3.
inline constexpr BiText kMismatch{"[파일 열기] 포트와 파일 형식이 서로 다름.. Error ",
                                  "[Load File] Mismatching both Port No and File.. Error !!! "};
inline constexpr BiText kAnalogFileLine{"[파일 열기] The Analog File: ",
                                        "[Load File] The Analog File: "};
inline constexpr BiText kDigitalFileLine{"[파일 열기] The Digital File: ",
                                         "[Load File] The Digital File: "};
inline constexpr BiText kComplete{"[파일 열기] 완료...!!!!", "[Load File] Compleate....!!!"};
inline constexpr BiText kRangeFound{"[BARCODE] S/N 범위 : %s ~ %s",
                                    "[BARCODE] Find S/N Range : %s ~ %s"};
inline constexpr BiText kRangeNotFound{
    "[BARCODE] S/N범위를 찾을수 없음... S/N 범위 확인기능을 정지함.",
    "[BARCODE] Can't Find S/N Range....  Disable S/N Range Check Function"};
// Logged after the range lines for a model without serial input, at the same moment as
// rangeCheckOn is set to false.
inline constexpr BiText kNoSerialModel{
    "[BARCODE] S/N 미입력 모델임. S/N 범위 확인 기능 정지함.",
    "[BARCODE] No S/N Input Model... Disable S/N Range Check Function"};
// A file whose base block announces more extension blocks than it carries: the monitor would
// keep whatever its EEPROM holds past the image.
inline constexpr BiText kMissingExtensions{
    "[파일 열기] 경고: %s 파일은 확장 블록 %d개를 알리지만 %d개만 들어 있음... 나머지는 모니터 "
    "EEPROM의 기존 내용이 남음!!!",
    "[Load File] Warning: %s announces %d extension block(s) but holds %d... the monitor keeps "
    "its old EEPROM data beyond the image!!!"};

inline constexpr const char* kManualSelect = "Manual Select";
inline constexpr const char* kManualSelectRecent = "Manaul Select";  // as the station spells it

// Indexed by the numeric SaveKind, so reordering would mislabel models. The loader accepts 0 to 2
// and shows an empty text for a value outside, such as 3; a 2 DVI-I model gets kSaveKindTwoDvi
// whatever its kind.
inline constexpr const char* kSaveKindTexts[] = {"EEPROM", "MCU", "EEPROM,MCU"};
inline constexpr const char* kSaveKindTwoDvi = "EEPROM(2DVII)";

// ---- Recent-file list ------------------------------------------------------------------------

inline constexpr BiText kNoPorts3To5{
    "현재 DDC Interface 설정: ZAR-2055(2-Port)\n\n3~5포트 열기 실패 (",
    "Current DDC Interface Type: VED-2055(2-Port)\n\nCan NOT open 3 ~ 5port ("};
// Both halves stop after an open bracket, so the caller has to supply the rest and the closing
// bracket.
inline constexpr BiText kNoPorts4To5{
    "현재 DDC Interface 설정: ZUV-2058(3-Port)\n\n4~5포트 열기 실패 (",
    "Current DDC Interface Type: ZOV-2058(3-Port)\n\nCan NOT open 4~5port ("};
inline constexpr const char* kRecentWriteError = "[ERROR] Can't write the recent file list: %s";

}  // namespace orvane::load_texts
