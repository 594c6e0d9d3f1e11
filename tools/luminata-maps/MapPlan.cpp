/*
 * Turns a text map description into a MapPlan, one line at a time, and works out how large that
 * map is in cells. The reader is a small state machine: inside a plan block or a text block a line
 * is taken as it stands, and elsewhere its first word chooses the branch that parses the rest. A
 * layer line sets the name that later objects take, and a text block needs its object to be listed
 * above it, so the order of lines matters. The first mistake ends the reading with a reason in
 * error.
 */
#include "MapPlan.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/render/SpriteCache.h"

namespace {

// Empty parts are dropped, so "a||b" gives just a and b.
std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out;
    std::string cur;
    std::stringstream in(s);
    while (std::getline(in, cur, by))
        if (!cur.empty()) out.push_back(cur);
    return out;
}

// A number is an optional minus, then digits with at most one dot: -12 is an int and 1.5 a float,
// while 1.2.3 and a lone minus fall back to string. The test for an empty value has to come before
// v[0] is read.
std::string inferType(const std::string& v) {
    if (v == "true" || v == "false") return "bool";
    if (v.empty()) return "string";
    size_t i = (v[0] == '-') ? 1 : 0;
    bool digits = i < v.size(), dot = false;
    for (; i < v.size(); ++i) {
        if (v[i] == '.' && !dot) {
            dot = true;
        } else if (v[i] < '0' || v[i] > '9') {
            digits = false;
            break;
        }
    }
    if (!digits) return "string";
    return dot ? "float" : "int";
}

}  // namespace

// Rows may differ in length, so the longest one counts. A character covers scale by scale cells: a
// longest row of 30 characters at scale 2 makes a map 60 cells wide.
int MapPlan::width() const {
    size_t w = 0;
    for (auto& r : rows) w = std::max(w, r.size());
    return static_cast<int>(w) * scale;
}

int MapPlan::height() const { return static_cast<int>(rows.size()) * scale; }

// Adds to the plan it is given without clearing it first, and fills it as lines are read, so after
// a false return the plan holds whatever came before the mistake.
bool readMapPlan(const std::string& path, MapPlan& plan, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read";
        return false;
    }
    std::string line, objectLayer = "Objects";
    int number = 0;
    bool inPlan = false;
    // A "text OBJECT PROPERTY" block: its lines up to "end" become one
    // multi-line string property of an object named earlier (event scripts).
    MapPlan::Object* textObject = nullptr;
    MapPlan::Property text;
    auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // Files with CRLF line ends would otherwise never match "end", and their plan rows would
        // gain a character.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Tested before the keywords, so script lines are not parsed. It also means no object is
        // added while textObject points into plan.objects, which keeps the pointer valid until the
        // block ends.
        if (textObject) {
            if (line == "end") {
                textObject->properties.push_back(text);
                textObject = nullptr;
                continue;
            }
            if (!text.value.empty()) text.value += '\n';
            text.value += line;
            continue;
        }
        if (inPlan) {
            if (line == "end") {
                inPlan = false;
                continue;
            }
            // Kept exactly as written: in here '#' and blank lines are rows too, and a row cannot
            // read "end".
            plan.rows.push_back(line);
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "map") {
            words >> plan.name;
        } else if (word == "origin") {
            if (!(words >> plan.originX >> plan.originY)) return fail("origin needs two whole numbers");
        } else if (word == "scale") {
            if (!(words >> plan.scale) || plan.scale < 1 || plan.scale > 8) return fail("scale is 1-8");
        } else if (word == "tilesets") {
            for (std::string s; words >> s;) plan.tileSets.push_back(s);
        } else if (word == "property") {
            MapPlan::Property p;
            if (!(words >> p.name >> p.type)) return fail("property needs a name, a type and a value");
            std::getline(words >> std::ws, p.value);
            plan.properties.push_back(p);
        } else if (word == "key") {
            std::string c;
            words >> c;
            if (c.size() != 1) return fail("a key is one character");
            auto& pieces = plan.key[c[0]];
            // A later key line for the same character replaces the earlier one.
            pieces.clear();
            // The token a|b|- becomes one piece with three alternatives, whereas separate tokens
            // become separate pieces placed on the same cells.
            for (std::string token; words >> token;) pieces.push_back(split(token, '|'));
            if (pieces.empty()) return fail("key '" + c + "' places nothing");
        } else if (word == "layer") {
            if (!(words >> objectLayer)) return fail("layer needs a name");
        } else if (word == "object") {
            MapPlan::Object o;
            o.layer = objectLayer;
            o.line = number;
            std::string marker;
            if (!(words >> o.name >> o.kind)) return fail("object needs a name and a kind (tile, figure or rect)");
            if (o.kind != "tile" && o.kind != "figure" && o.kind != "rect")
                return fail("object kinds are tile, figure and rect");
            if (o.kind != "rect" && !(words >> o.piece)) return fail("a " + o.kind + " object names its picture");
            if (o.kind == "figure") {
                std::string why;
                if (!isSafePicturePath(o.piece, why)) return fail("figure picture: " + why);
            }
            if (!(words >> marker) || marker.size() != 1) return fail("object needs its plan character");
            o.marker = marker[0];
            for (std::string kv; words >> kv;) {
                const size_t eq = kv.find('=');
                if (eq == std::string::npos || eq == 0) return fail("object properties are name=value");
                const std::string v = kv.substr(eq + 1);
                if (o.kind == "figure" && kv.compare(0, eq, "size") == 0) {
                    char* end = nullptr;
                    o.figureSize = std::strtof(v.c_str(), &end);
                    // Written as a negated range so that NaN, which strtof accepts, is refused as
                    // well.
                    if (v.empty() || *end || !(o.figureSize >= 0.25f && o.figureSize <= 4.0f))
                        return fail("a figure's size is its height in cells, 0.25-4");
                    continue;
                }
                // The first '=' splits the pair, so a value may contain more of them but no
                // spaces, since tokens end at white space.
                o.properties.push_back({kv.substr(0, eq), inferType(v), v});
            }
            plan.objects.push_back(o);
        } else if (word == "text") {
            std::string objectName;
            if (!(words >> objectName >> text.name)) return fail("text needs an object and a property name");
            text.type = "string";
            text.value.clear();
            // If several objects share the name, the last one above the block gets the text.
            for (auto& o : plan.objects)
                if (o.name == objectName) textObject = &o;
            if (!textObject) return fail("text for \"" + objectName + "\", which is not an object above");
        } else if (word == "plan") {
            inPlan = true;
        } else {
            return fail("unknown line \"" + word + "\"");
        }
    }
    // The number is now that of the last line read, so these errors point at the end of the file.
    if (inPlan) return fail("plan without end");
    if (textObject) return fail("text without end");
    if (plan.name.empty()) return fail("no map name");
    if (plan.rows.empty()) return fail("no plan");
    return true;
}
