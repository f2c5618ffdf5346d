/*
 * Holds the country names with their two-letter codes in one constant table and offers them in two
 * ways: as a whole list through Countries(), and one by one through named references. Each
 * reference is bound to a table slot by number, so the table and the references below it form two
 * parallel lists that must keep the same order. RandomUtils::CountryCode draws from the whole
 * list, so each entry added or removed also changes which code a given seed yields. Nothing is
 * copied or built at run time; both ways lead to the same objects.
 */
#include "core/random/Country.h"

#include <array>

namespace {

// The size is spelled out and must match the entries: one entry too many does not compile. Slots
// count from 0, so the 249 entries take 0 to 248. The order is by name, with accented letters
// sorted as their plain forms, but it is not strict, so do not run a binary search on it. The
// codes are in no order at all. A new entry in the middle moves each later one up by a slot, and
// the numbers in the references below must then move too.
constexpr std::array<Country, 249> TABLE{{
    {"Afghanistan", "AF"},
    {"Åland Islands", "AX"},
    {"Albania", "AL"},
    {"Algeria", "DZ"},
    {"American Samoa", "AS"},
    {"Andorra", "AD"},
    {"Angola", "AO"},
    {"Anguilla", "AI"},
    {"Antarctica", "AQ"},
    {"Antigua and Barbuda", "AG"},
    {"Argentina", "AR"},
    {"Armenia", "AM"},
    {"Aruba", "AW"},
    {"Australia", "AU"},
    {"Austria", "AT"},
    {"Azerbaijan", "AZ"},
    {"Bahamas", "BS"},
    {"Bahrain", "BH"},
    {"Bangladesh", "BD"},
    {"Barbados", "BB"},
    {"Belarus", "BY"},
    {"Belgium", "BE"},
    {"Belize", "BZ"},
    {"Benin", "BJ"},
    {"Bermuda", "BM"},
    {"Bhutan", "BT"},
    {"Bolivia (Plurinational State of)", "BO"},
    {"Bonaire, Sint Eustatius and Saba", "BQ"},
    {"Bosnia and Herzegovina", "BA"},
    {"Botswana", "BW"},
    {"Bouvet Island", "BV"},
    {"Brazil", "BR"},
    {"British Indian Ocean Territory", "IO"},
    {"Brunei Darussalam", "BN"},
    {"Bulgaria", "BG"},
    {"Burkina Faso", "BF"},
    {"Burundi", "BI"},
    {"Cabo Verde", "CV"},
    {"Cambodia", "KH"},
    {"Cameroon", "CM"},
    {"Canada", "CA"},
    {"Cayman Islands", "KY"},
    {"Central African Republic", "CF"},
    {"Chad", "TD"},
    {"Chile", "CL"},
    {"China", "CN"},
    {"Christmas Island", "CX"},
    {"Cocos (Keeling) Islands", "CC"},
    {"Colombia", "CO"},
    {"Comoros", "KM"},
    {"Congo", "CG"},
    {"Congo (Democratic Republic of the)", "CD"},
    {"Cook Islands", "CK"},
    {"Costa Rica", "CR"},
    {"Côte d'Ivoire", "CI"},
    {"Croatia", "HR"},
    {"Cuba", "CU"},
    {"Curaçao", "CW"},
    {"Cyprus", "CY"},
    {"Czechia", "CZ"},
    {"Denmark", "DK"},
    {"Djibouti", "DJ"},
    {"Dominica", "DM"},
    {"Dominican Republic", "DO"},
    {"Ecuador", "EC"},
    {"Egypt", "EG"},
    {"El Salvador", "SV"},
    {"Equatorial Guinea", "GQ"},
    {"Eritrea", "ER"},
    {"Estonia", "EE"},
    {"Ethiopia", "ET"},
    {"Falkland Islands (Malvinas)", "FK"},
    {"Faroe Islands", "FO"},
    {"Fiji", "FJ"},
    {"Finland", "FI"},
    {"France", "FR"},
    {"French Guiana", "GF"},
    {"French Polynesia", "PF"},
    {"French Southern Territories", "TF"},
    {"Gabon", "GA"},
    {"Gambia", "GM"},
    {"Georgia", "GE"},
    {"Germany", "DE"},
    {"Ghana", "GH"},
    {"Gibraltar", "GI"},
    {"Greece", "GR"},
    {"Greenland", "GL"},
    {"Grenada", "GD"},
    {"Guadeloupe", "GP"},
    {"Guam", "GU"},
    {"Guatemala", "GT"},
    {"Guernsey", "GG"},
    {"Guinea", "GN"},
    {"Guinea-Bissau", "GW"},
    {"Guyana", "GY"},
    {"Haiti", "HT"},
    {"Heard Island and McDonald Islands", "HM"},
    {"Holy See", "VA"},
    {"Honduras", "HN"},
    {"Hong Kong", "HK"},
    {"Hungary", "HU"},
    {"Iceland", "IS"},
    {"India", "IN"},
    {"Indonesia", "ID"},
    {"Iran (Islamic Republic of)", "IR"},
    {"Iraq", "IQ"},
    {"Ireland", "IE"},
    {"Isle of Man", "IM"},
    {"Israel", "IL"},
    {"Italy", "IT"},
    {"Jamaica", "JM"},
    {"Japan", "JP"},
    {"Jersey", "JE"},
    {"Jordan", "JO"},
    {"Kazakhstan", "KZ"},
    {"Kenya", "KE"},
    {"Kiribati", "KI"},
    {"Korea (Democratic People's Republic of)", "KP"},
    {"Korea (Republic of)", "KR"},
    {"Kuwait", "KW"},
    {"Kyrgyzstan", "KG"},
    {"Lao People's Democratic Republic", "LA"},
    {"Latvia", "LV"},
    {"Lebanon", "LB"},
    {"Lesotho", "LS"},
    {"Liberia", "LR"},
    {"Libya", "LY"},
    {"Liechtenstein", "LI"},
    {"Lithuania", "LT"},
    {"Luxembourg", "LU"},
    {"Macao", "MO"},
    {"Macedonia (the former Yugoslav Republic of)", "MK"},
    {"Madagascar", "MG"},
    {"Malawi", "MW"},
    {"Malaysia", "MY"},
    {"Maldives", "MV"},
    {"Mali", "ML"},
    {"Malta", "MT"},
    {"Marshall Islands", "MH"},
    {"Martinique", "MQ"},
    {"Mauritania", "MR"},
    {"Mauritius", "MU"},
    {"Mayotte", "YT"},
    {"Mexico", "MX"},
    {"Micronesia (Federated States of)", "FM"},
    {"Moldova (Republic of)", "MD"},
    {"Monaco", "MC"},
    {"Mongolia", "MN"},
    {"Montenegro", "ME"},
    {"Montserrat", "MS"},
    {"Morocco", "MA"},
    {"Mozambique", "MZ"},
    {"Myanmar", "MM"},
    {"Namibia", "NA"},
    {"Nauru", "NR"},
    {"Nepal", "NP"},
    {"Netherlands", "NL"},
    {"New Caledonia", "NC"},
    {"New Zealand", "NZ"},
    {"Nicaragua", "NI"},
    {"Niger", "NE"},
    {"Nigeria", "NG"},
    {"Niue", "NU"},
    {"Norfolk Island", "NF"},
    {"Northern Mariana Islands", "MP"},
    {"Norway", "NO"},
    {"Oman", "OM"},
    {"Pakistan", "PK"},
    {"Palau", "PW"},
    {"Palestine, State of", "PS"},
    {"Panama", "PA"},
    {"Papua New Guinea", "PG"},
    {"Paraguay", "PY"},
    {"Peru", "PE"},
    {"Philippines", "PH"},
    {"Pitcairn", "PN"},
    {"Poland", "PL"},
    {"Portugal", "PT"},
    {"Puerto Rico", "PR"},
    {"Qatar", "QA"},
    {"Réunion", "RE"},
    {"Romania", "RO"},
    {"Russian Federation", "RU"},
    {"Rwanda", "RW"},
    {"Saint Barthélemy", "BL"},
    {"Saint Helena, Ascension and Tristan da Cunha", "SH"},
    {"Saint Kitts and Nevis", "KN"},
    {"Saint Lucia", "LC"},
    {"Saint Martin (French part)", "MF"},
    {"Saint Pierre and Miquelon", "PM"},
    {"Saint Vincent and the Grenadines", "VC"},
    {"Samoa", "WS"},
    {"San Marino", "SM"},
    {"Sao Tome and Principe", "ST"},
    {"Saudi Arabia", "SA"},
    {"Senegal", "SN"},
    {"Serbia", "RS"},
    {"Seychelles", "SC"},
    {"Sierra Leone", "SL"},
    {"Singapore", "SG"},
    {"Sint Maarten (Dutch part)", "SX"},
    {"Slovakia", "SK"},
    {"Slovenia", "SI"},
    {"Solomon Islands", "SB"},
    {"Somalia", "SO"},
    {"South Africa", "ZA"},
    {"South Georgia and the South Sandwich Islands", "GS"},
    {"South Sudan", "SS"},
    {"Spain", "ES"},
    {"Sri Lanka", "LK"},
    {"Sudan", "SD"},
    {"Suriname", "SR"},
    {"Svalbard and Jan Mayen", "SJ"},
    {"Swaziland", "SZ"},
    {"Sweden", "SE"},
    {"Switzerland", "CH"},
    {"Syrian Arab Republic", "SY"},
    {"Taiwan, Province of China", "TW"},
    {"Tajikistan", "TJ"},
    {"Tanzania, United Republic of", "TZ"},
    {"Thailand", "TH"},
    {"Timor-Leste", "TL"},
    {"Togo", "TG"},
    {"Tokelau", "TK"},
    {"Tonga", "TO"},
    {"Trinidad and Tobago", "TT"},
    {"Tunisia", "TN"},
    {"Turkey", "TR"},
    {"Turkmenistan", "TM"},
    {"Turks and Caicos Islands", "TC"},
    {"Tuvalu", "TV"},
    {"Uganda", "UG"},
    {"Ukraine", "UA"},
    {"United Arab Emirates", "AE"},
    {"United Kingdom of Great Britain and Northern Ireland", "GB"},
    {"United States of America", "US"},
    {"United States Minor Outlying Islands", "UM"},
    {"Uruguay", "UY"},
    {"Uzbekistan", "UZ"},
    {"Vanuatu", "VU"},
    {"Venezuela (Bolivarian Republic of)", "VE"},
    {"Viet Nam", "VN"},
    {"Virgin Islands (British)", "VG"},
    {"Virgin Islands (U.S.)", "VI"},
    {"Wallis and Futuna", "WF"},
    {"Western Sahara", "EH"},
    {"Yemen", "YE"},
    {"Zambia", "ZM"},
    {"Zimbabwe", "ZW"},
}};

}  // namespace

// The span only points at the table, which lives as long as the program, so callers may keep it
// and the elements they reach through it. Its length is the upper bound of a random draw: a raw
// 32-bit value of 2^31 gives (2^31 * 249) >> 32 = 124, which is Lesotho, code LS.
std::span<const Country> Country::Countries() { return TABLE; }

// From here on each name is bound to its slot by a bare number. The compiler cannot tell a wrong
// number from a right one as long as it lies within the table, so a slip would silently give one
// country the name and code of another. The table is constexpr and defined above, so these
// bindings are constant initialization: they are in place before any dynamic initializer runs, in
// this or any other source file. The address of a reference equals that of the matching element of
// Countries().
const Country& Country::Afghanistan = TABLE[0];
// The identifier drops the ring, while the table text keeps it. In UTF-8 that letter starts with a
// byte above all ASCII letters, so a plain byte sort would move this entry behind Zimbabwe and
// shift nearly every slot.
const Country& Country::AlandIslands = TABLE[1];
const Country& Country::Albania = TABLE[2];
// The code is DZ, which shows that codes cannot be worked out from the English names; read them
// from the table.
const Country& Country::Algeria = TABLE[3];
// Has the code AS, while plain Samoa in slot 191 has WS. A search for names containing "Samoa"
// finds both.
const Country& Country::AmericanSamoa = TABLE[4];
const Country& Country::Andorra = TABLE[5];
const Country& Country::Angola = TABLE[6];
const Country& Country::Anguilla = TABLE[7];
const Country& Country::Antarctica = TABLE[8];
const Country& Country::AntiguaAndBarbuda = TABLE[9];
const Country& Country::Argentina = TABLE[10];
const Country& Country::Armenia = TABLE[11];
const Country& Country::Aruba = TABLE[12];
// Australia is AU and Austria, in the next slot, is AT; an error of one slot here is easy to
// overlook.
const Country& Country::Australia = TABLE[13];
const Country& Country::Austria = TABLE[14];
const Country& Country::Azerbaijan = TABLE[15];
const Country& Country::Bahamas = TABLE[16];
const Country& Country::Bahrain = TABLE[17];
const Country& Country::Bangladesh = TABLE[18];
const Country& Country::Barbados = TABLE[19];
const Country& Country::Belarus = TABLE[20];
const Country& Country::Belgium = TABLE[21];
const Country& Country::Belize = TABLE[22];
const Country& Country::Benin = TABLE[23];
const Country& Country::Bermuda = TABLE[24];
const Country& Country::Bhutan = TABLE[25];
// Brackets are left out of identifiers but the words inside them stay, in table order: "Bolivia
// (Plurinational State of)" becomes BoliviaPlurinationalStateOf. The other bracketed names follow
// the same pattern.
const Country& Country::BoliviaPlurinationalStateOf = TABLE[26];
// Commas are dropped the same way, and "and" becomes And.
const Country& Country::BonaireSintEustatiusAndSaba = TABLE[27];
const Country& Country::BosniaAndHerzegovina = TABLE[28];
const Country& Country::Botswana = TABLE[29];
const Country& Country::BouvetIsland = TABLE[30];
const Country& Country::Brazil = TABLE[31];
const Country& Country::BritishIndianOceanTerritory = TABLE[32];
const Country& Country::BruneiDarussalam = TABLE[33];
const Country& Country::Bulgaria = TABLE[34];
const Country& Country::BurkinaFaso = TABLE[35];
const Country& Country::Burundi = TABLE[36];
const Country& Country::CaboVerde = TABLE[37];
const Country& Country::Cambodia = TABLE[38];
const Country& Country::Cameroon = TABLE[39];
const Country& Country::Canada = TABLE[40];
const Country& Country::CaymanIslands = TABLE[41];
const Country& Country::CentralAfricanRepublic = TABLE[42];
// The code is TD; CH, which the name might suggest, belongs to Switzerland in slot 215.
const Country& Country::Chad = TABLE[43];
const Country& Country::Chile = TABLE[44];
// China is CN, Chile just before it is CL, and neither is CH.
const Country& Country::China = TABLE[45];
const Country& Country::ChristmasIsland = TABLE[46];
const Country& Country::CocosKeelingIslands = TABLE[47];
const Country& Country::Colombia = TABLE[48];
const Country& Country::Comoros = TABLE[49];
// This name is also the beginning of the next one. Code that matches on the start of a name finds
// both entries; the codes CG and CD tell them apart.
const Country& Country::Congo = TABLE[50];
const Country& Country::CongoDemocraticRepublicOfThe = TABLE[51];
const Country& Country::CookIslands = TABLE[52];
const Country& Country::CostaRica = TABLE[53];
// The accent and the apostrophe are dropped, and the d stays in lower case because it does not
// start a word of its own in the identifier.
const Country& Country::CotedIvoire = TABLE[54];
const Country& Country::Croatia = TABLE[55];
const Country& Country::Cuba = TABLE[56];
// The cedilla is dropped in the identifier only. Text shown to users comes from the table and
// keeps it.
const Country& Country::Curacao = TABLE[57];
const Country& Country::Cyprus = TABLE[58];
const Country& Country::Czechia = TABLE[59];
const Country& Country::Denmark = TABLE[60];
const Country& Country::Djibouti = TABLE[61];
// Dominica is DM and the Dominican Republic, in the next slot, is DO. The first name is a prefix
// of the second.
const Country& Country::Dominica = TABLE[62];
const Country& Country::DominicanRepublic = TABLE[63];
const Country& Country::Ecuador = TABLE[64];
const Country& Country::Egypt = TABLE[65];
const Country& Country::ElSalvador = TABLE[66];
// One of four entries whose names contain "Guinea": this one is GQ, slot 92 is GN, slot 93 is GW,
// and Papua New Guinea in slot 171 is PG.
const Country& Country::EquatorialGuinea = TABLE[67];
const Country& Country::Eritrea = TABLE[68];
const Country& Country::Estonia = TABLE[69];
const Country& Country::Ethiopia = TABLE[70];
const Country& Country::FalklandIslandsMalvinas = TABLE[71];
const Country& Country::FaroeIslands = TABLE[72];
const Country& Country::Fiji = TABLE[73];
const Country& Country::Finland = TABLE[74];
const Country& Country::France = TABLE[75];
// The three French entries in slots 76 to 78 have the codes GF, PF and TF, which differ in the
// first letter alone, so a swap among them is hard to spot.
const Country& Country::FrenchGuiana = TABLE[76];
const Country& Country::FrenchPolynesia = TABLE[77];
const Country& Country::FrenchSouthernTerritories = TABLE[78];
const Country& Country::Gabon = TABLE[79];
const Country& Country::Gambia = TABLE[80];
// Georgia is GE. South Georgia and the South Sandwich Islands, in slot 206, is a separate entry
// with the code GS.
const Country& Country::Georgia = TABLE[81];
const Country& Country::Germany = TABLE[82];
const Country& Country::Ghana = TABLE[83];
const Country& Country::Gibraltar = TABLE[84];
const Country& Country::Greece = TABLE[85];
const Country& Country::Greenland = TABLE[86];
const Country& Country::Grenada = TABLE[87];
const Country& Country::Guadeloupe = TABLE[88];
const Country& Country::Guam = TABLE[89];
const Country& Country::Guatemala = TABLE[90];
const Country& Country::Guernsey = TABLE[91];
const Country& Country::Guinea = TABLE[92];
// A hyphen is dropped like other punctuation, and the letter after it keeps its capital.
const Country& Country::GuineaBissau = TABLE[93];
const Country& Country::Guyana = TABLE[94];
const Country& Country::Haiti = TABLE[95];
const Country& Country::HeardIslandAndMcDonaldIslands = TABLE[96];
// Listed under H by its table name, although its code is VA.
const Country& Country::HolySee = TABLE[97];
const Country& Country::Honduras = TABLE[98];
const Country& Country::HongKong = TABLE[99];
const Country& Country::Hungary = TABLE[100];
const Country& Country::Iceland = TABLE[101];
const Country& Country::India = TABLE[102];
const Country& Country::Indonesia = TABLE[103];
// Iran, Iraq and Ireland fill slots 104 to 106 with the codes IR, IQ and IE. IR is Iran and not
// Ireland.
const Country& Country::IranIslamicRepublicOf = TABLE[104];
const Country& Country::Iraq = TABLE[105];
const Country& Country::Ireland = TABLE[106];
const Country& Country::IsleOfMan = TABLE[107];
const Country& Country::Israel = TABLE[108];
const Country& Country::Italy = TABLE[109];
const Country& Country::Jamaica = TABLE[110];
const Country& Country::Japan = TABLE[111];
const Country& Country::Jersey = TABLE[112];
const Country& Country::Jordan = TABLE[113];
const Country& Country::Kazakhstan = TABLE[114];
const Country& Country::Kenya = TABLE[115];
const Country& Country::Kiribati = TABLE[116];
// The two Korea entries sort by the text in their brackets, so Democratic (KP) comes before
// Republic (KR).
const Country& Country::KoreaDemocraticPeoplesRepublicOf = TABLE[117];
const Country& Country::KoreaRepublicOf = TABLE[118];
const Country& Country::Kuwait = TABLE[119];
const Country& Country::Kyrgyzstan = TABLE[120];
const Country& Country::LaoPeoplesDemocraticRepublic = TABLE[121];
const Country& Country::Latvia = TABLE[122];
const Country& Country::Lebanon = TABLE[123];
const Country& Country::Lesotho = TABLE[124];
const Country& Country::Liberia = TABLE[125];
const Country& Country::Libya = TABLE[126];
const Country& Country::Liechtenstein = TABLE[127];
const Country& Country::Lithuania = TABLE[128];
const Country& Country::Luxembourg = TABLE[129];
// Macao is MO and Macedonia, in the next slot, is MK; MC is Monaco in slot 146.
const Country& Country::Macao = TABLE[130];
const Country& Country::MacedoniaTheFormerYugoslavRepublicOf = TABLE[131];
const Country& Country::Madagascar = TABLE[132];
const Country& Country::Malawi = TABLE[133];
const Country& Country::Malaysia = TABLE[134];
const Country& Country::Maldives = TABLE[135];
const Country& Country::Mali = TABLE[136];
const Country& Country::Malta = TABLE[137];
const Country& Country::MarshallIslands = TABLE[138];
const Country& Country::Martinique = TABLE[139];
// Mauritania is MR and Mauritius, in the next slot, is MU. The codes are the surest way to check
// that the two slots are not swapped.
const Country& Country::Mauritania = TABLE[140];
const Country& Country::Mauritius = TABLE[141];
const Country& Country::Mayotte = TABLE[142];
const Country& Country::Mexico = TABLE[143];
const Country& Country::MicronesiaFederatedStatesOf = TABLE[144];
const Country& Country::MoldovaRepublicOf = TABLE[145];
const Country& Country::Monaco = TABLE[146];
const Country& Country::Mongolia = TABLE[147];
const Country& Country::Montenegro = TABLE[148];
const Country& Country::Montserrat = TABLE[149];
const Country& Country::Morocco = TABLE[150];
const Country& Country::Mozambique = TABLE[151];
const Country& Country::Myanmar = TABLE[152];
const Country& Country::Namibia = TABLE[153];
const Country& Country::Nauru = TABLE[154];
const Country& Country::Nepal = TABLE[155];
const Country& Country::Netherlands = TABLE[156];
const Country& Country::NewCaledonia = TABLE[157];
const Country& Country::NewZealand = TABLE[158];
const Country& Country::Nicaragua = TABLE[159];
// Niger is NE and Nigeria, in the next slot, is NG. Here too one name is a prefix of the other, so
// match whole names or codes.
const Country& Country::Niger = TABLE[160];
const Country& Country::Nigeria = TABLE[161];
const Country& Country::Niue = TABLE[162];
const Country& Country::NorfolkIsland = TABLE[163];
const Country& Country::NorthernMarianaIslands = TABLE[164];
const Country& Country::Norway = TABLE[165];
const Country& Country::Oman = TABLE[166];
const Country& Country::Pakistan = TABLE[167];
const Country& Country::Palau = TABLE[168];
const Country& Country::PalestineStateOf = TABLE[169];
const Country& Country::Panama = TABLE[170];
const Country& Country::PapuaNewGuinea = TABLE[171];
const Country& Country::Paraguay = TABLE[172];
const Country& Country::Peru = TABLE[173];
const Country& Country::Philippines = TABLE[174];
const Country& Country::Pitcairn = TABLE[175];
const Country& Country::Poland = TABLE[176];
const Country& Country::Portugal = TABLE[177];
const Country& Country::PuertoRico = TABLE[178];
const Country& Country::Qatar = TABLE[179];
// Sorted as if written with a plain e, which puts it between Qatar and Romania. A byte sort would
// place it after Rwanda.
const Country& Country::Reunion = TABLE[180];
const Country& Country::Romania = TABLE[181];
const Country& Country::RussianFederation = TABLE[182];
const Country& Country::Rwanda = TABLE[183];
// First of the seven names that start with "Saint", in slots 184 to 190. Their codes BL, SH, KN,
// LC, MF, PM and VC do not begin with S except for the second, so they do not help in finding the
// entries.
const Country& Country::SaintBarthelemy = TABLE[184];
const Country& Country::SaintHelenaAscensionAndTristanDaCunha = TABLE[185];
const Country& Country::SaintKittsAndNevis = TABLE[186];
const Country& Country::SaintLucia = TABLE[187];
// The French part, code MF. The Dutch part is spelled Sint Maarten, so it stands apart in slot 200
// with the code SX.
const Country& Country::SaintMartinFrenchPart = TABLE[188];
const Country& Country::SaintPierreAndMiquelon = TABLE[189];
const Country& Country::SaintVincentAndTheGrenadines = TABLE[190];
const Country& Country::Samoa = TABLE[191];
const Country& Country::SanMarino = TABLE[192];
const Country& Country::SaoTomeAndPrincipe = TABLE[193];
const Country& Country::SaudiArabia = TABLE[194];
const Country& Country::Senegal = TABLE[195];
const Country& Country::Serbia = TABLE[196];
const Country& Country::Seychelles = TABLE[197];
const Country& Country::SierraLeone = TABLE[198];
const Country& Country::Singapore = TABLE[199];
const Country& Country::SintMaartenDutchPart = TABLE[200];
// Slovakia is SK and Slovenia, in the next slot, is SI; SL belongs to Sierra Leone in slot 198.
const Country& Country::Slovakia = TABLE[201];
const Country& Country::Slovenia = TABLE[202];
const Country& Country::SolomonIslands = TABLE[203];
const Country& Country::Somalia = TABLE[204];
// The code is ZA, since SA is taken by Saudi Arabia in slot 194.
const Country& Country::SouthAfrica = TABLE[205];
const Country& Country::SouthGeorgiaAndTheSouthSandwichIslands = TABLE[206];
const Country& Country::SouthSudan = TABLE[207];
const Country& Country::Spain = TABLE[208];
const Country& Country::SriLanka = TABLE[209];
// Sudan is SD. South Sudan has its own entry in slot 207 with the code SS, sorted under South.
const Country& Country::Sudan = TABLE[210];
const Country& Country::Suriname = TABLE[211];
const Country& Country::SvalbardAndJanMayen = TABLE[212];
const Country& Country::Swaziland = TABLE[213];
const Country& Country::Sweden = TABLE[214];
const Country& Country::Switzerland = TABLE[215];
const Country& Country::SyrianArabRepublic = TABLE[216];
// The identifier follows the full table text with the comma removed, as with the Tanzania entry
// two slots on.
const Country& Country::TaiwanProvinceOfChina = TABLE[217];
const Country& Country::Tajikistan = TABLE[218];
const Country& Country::TanzaniaUnitedRepublicOf = TABLE[219];
const Country& Country::Thailand = TABLE[220];
const Country& Country::TimorLeste = TABLE[221];
const Country& Country::Togo = TABLE[222];
const Country& Country::Tokelau = TABLE[223];
const Country& Country::Tonga = TABLE[224];
const Country& Country::TrinidadAndTobago = TABLE[225];
const Country& Country::Tunisia = TABLE[226];
const Country& Country::Turkey = TABLE[227];
const Country& Country::Turkmenistan = TABLE[228];
const Country& Country::TurksAndCaicosIslands = TABLE[229];
const Country& Country::Tuvalu = TABLE[230];
const Country& Country::Uganda = TABLE[231];
const Country& Country::Ukraine = TABLE[232];
const Country& Country::UnitedArabEmirates = TABLE[233];
const Country& Country::UnitedKingdomOfGreatBritainAndNorthernIreland = TABLE[234];
// This entry stands before the Minor Outlying Islands although "Minor" sorts before "of" when case
// is ignored. It is the reason the table is not in strict order; sorting it would swap slots 235
// and 236, and so the codes US and UM, under these two names.
const Country& Country::UnitedStatesOfAmerica = TABLE[235];
const Country& Country::UnitedStatesMinorOutlyingIslands = TABLE[236];
const Country& Country::Uruguay = TABLE[237];
const Country& Country::Uzbekistan = TABLE[238];
const Country& Country::Vanuatu = TABLE[239];
const Country& Country::VenezuelaBolivarianRepublicOf = TABLE[240];
const Country& Country::VietNam = TABLE[241];
// The brackets of this name and the next one hold the only difference between them, with VG for
// the British islands and VI for the U.S. ones. The dots in "U.S." are dropped in the identifier.
const Country& Country::VirginIslandsBritish = TABLE[242];
const Country& Country::VirginIslandsUS = TABLE[243];
const Country& Country::WallisAndFutuna = TABLE[244];
const Country& Country::WesternSahara = TABLE[245];
const Country& Country::Yemen = TABLE[246];
const Country& Country::Zambia = TABLE[247];
// The last slot, 248, is one below the table size. An entry appended after it needs a larger size
// but leaves all the numbers above valid.
const Country& Country::Zimbabwe = TABLE[248];
