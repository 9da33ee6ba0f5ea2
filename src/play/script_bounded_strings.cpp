// Lua 5.1's pattern matching, rebuilt with a step counter: a backtracking
// matcher can run for years inside one call of string.find (a pattern like
// "a-a-a-a-a-a-a-a-b" on a few thousand letters), and the count hook never
// sees time spent inside a C function. Every step of the matcher is charged
// to the instruction budget, and its recursion is bounded. Patterns mean
// exactly what they mean in Lua 5.1.
//
// Runs under Lua's longjmp errors: no object that needs destroying lives
// across a call that may raise.
#include "script_bounded_strings.h"

#include <cctype>
#include <cstring>

#include "script_limits.h"

namespace {

constexpr char kEscape = '%';
const char* const kSpecials = "^$*+?.([%-";
constexpr int kMaxCaptures = 32;
constexpr long kCapUnfinished = -1;
constexpr long kCapPosition = -2;
// Nested pattern items one match may go through; beyond it the C stack
// itself would be at risk.
constexpr int kMaxMatchDepth = 200;
// Steps are charged to the budget in batches of this many.
constexpr long long kStepsPerCharge = 1024;
// The longest string string.rep makes.
constexpr double kMaxRepBytes = 16.0 * 1024 * 1024;

struct MatchState {
    const char* srcInit;
    const char* srcEnd;
    lua_State* L;
    const char* function;  // the library function's name, for errors
    int level;             // captures in use
    int depth;             // nested match calls
    long long steps;       // steps not yet charged
    struct {
        const char* init;
        long len;
    } capture[kMaxCaptures];
};

void step(MatchState* ms) {
    if (++ms->steps < kStepsPerCharge) return;
    chargeScriptWork(ms->L, ms->steps, ms->function);
    ms->steps = 0;
}

void chargeRemainingSteps(MatchState* ms) {
    chargeScriptWork(ms->L, ms->steps, ms->function);
    ms->steps = 0;
}

int checkCapture(MatchState* ms, int l) {
    l -= '1';
    if (l < 0 || l >= ms->level || ms->capture[l].len == kCapUnfinished)
        return luaL_error(ms->L, "invalid capture index");
    return l;
}

int captureToClose(MatchState* ms) {
    int level = ms->level;
    for (level--; level >= 0; level--)
        if (ms->capture[level].len == kCapUnfinished) return level;
    return luaL_error(ms->L, "invalid pattern capture");
}

const char* classEnd(MatchState* ms, const char* p) {
    switch (*p++) {
    case kEscape:
        if (*p == '\0') luaL_error(ms->L, "malformed pattern (ends with '%%')");
        return p + 1;
    case '[':
        if (*p == '^') p++;
        do {  // look for a ']'
            if (*p == '\0') luaL_error(ms->L, "malformed pattern (missing ']')");
            if (*(p++) == kEscape && *p != '\0') p++;  // skip escapes such as '%]'
        } while (*p != ']');
        return p + 1;
    default:
        return p;
    }
}

int matchClass(int c, int cl) {
    int res;
    switch (std::tolower(cl)) {
    case 'a': res = std::isalpha(c); break;
    case 'c': res = std::iscntrl(c); break;
    case 'd': res = std::isdigit(c); break;
    case 'l': res = std::islower(c); break;
    case 'p': res = std::ispunct(c); break;
    case 's': res = std::isspace(c); break;
    case 'u': res = std::isupper(c); break;
    case 'w': res = std::isalnum(c); break;
    case 'x': res = std::isxdigit(c); break;
    case 'z': res = (c == 0); break;
    default: return (cl == c);
    }
    if (std::isupper(cl)) res = !res;
    return res;
}

int matchBracketClass(int c, const char* p, const char* ec) {
    int sig = 1;
    if (*(p + 1) == '^') {
        sig = 0;
        p++;  // skip the '^'
    }
    while (++p < ec) {
        if (*p == kEscape) {
            p++;
            if (matchClass(c, static_cast<unsigned char>(*p))) return sig;
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            p += 2;
            if (static_cast<unsigned char>(*(p - 2)) <= c && c <= static_cast<unsigned char>(*p)) return sig;
        } else if (static_cast<unsigned char>(*p) == c) {
            return sig;
        }
    }
    return !sig;
}

int singleMatch(int c, const char* p, const char* ep) {
    switch (*p) {
    case '.': return 1;
    case kEscape: return matchClass(c, static_cast<unsigned char>(*(p + 1)));
    case '[': return matchBracketClass(c, p, ep - 1);
    default: return static_cast<unsigned char>(*p) == c;
    }
}

const char* match(MatchState* ms, const char* s, const char* p);

const char* matchBalance(MatchState* ms, const char* s, const char* p) {
    if (*p == 0 || *(p + 1) == 0) luaL_error(ms->L, "unbalanced pattern");
    if (*s != *p) return nullptr;
    int b = *p;
    int e = *(p + 1);
    int cont = 1;
    while (++s < ms->srcEnd) {
        step(ms);
        if (*s == e) {
            if (--cont == 0) return s + 1;
        } else if (*s == b) {
            cont++;
        }
    }
    return nullptr;
}

const char* maxExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    long i = 0;
    while (s + i < ms->srcEnd && singleMatch(static_cast<unsigned char>(*(s + i)), p, ep)) {
        step(ms);
        i++;
    }
    // Tries the longest run first, then one shorter at a time.
    while (i >= 0) {
        const char* res = match(ms, s + i, ep + 1);
        if (res) return res;
        i--;
    }
    return nullptr;
}

const char* minExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    for (;;) {
        const char* res = match(ms, s, ep + 1);
        if (res != nullptr) return res;
        if (s < ms->srcEnd && singleMatch(static_cast<unsigned char>(*s), p, ep)) s++;
        else return nullptr;
    }
}

const char* startCapture(MatchState* ms, const char* s, const char* p, long what) {
    if (ms->level >= kMaxCaptures) luaL_error(ms->L, "too many captures");
    ms->capture[ms->level].init = s;
    ms->capture[ms->level].len = what;
    ms->level = ms->level + 1;
    const char* res = match(ms, s, p);
    if (res == nullptr) ms->level--;  // undo the capture
    return res;
}

const char* endCapture(MatchState* ms, const char* s, const char* p) {
    int l = captureToClose(ms);
    ms->capture[l].len = s - ms->capture[l].init;
    const char* res = match(ms, s, p);
    if (res == nullptr) ms->capture[l].len = kCapUnfinished;  // undo the capture
    return res;
}

const char* matchCapture(MatchState* ms, const char* s, int l) {
    l = checkCapture(ms, l);
    size_t len = static_cast<size_t>(ms->capture[l].len);
    if (static_cast<size_t>(ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0)
        return s + len;
    return nullptr;
}

const char* doMatch(MatchState* ms, const char* s, const char* p) {
init:  // using goto to avoid a recursive call for the simple cases
    step(ms);
    switch (*p) {
    case '(':
        if (*(p + 1) == ')') return startCapture(ms, s, p + 2, kCapPosition);
        return startCapture(ms, s, p + 1, kCapUnfinished);
    case ')':
        return endCapture(ms, s, p + 1);
    case kEscape:
        switch (*(p + 1)) {
        case 'b':
            s = matchBalance(ms, s, p + 2);
            if (s == nullptr) return nullptr;
            p += 4;
            goto init;
        case 'f': {
            p += 2;
            if (*p != '[') luaL_error(ms->L, "missing '[' after '%%f' in pattern");
            const char* ep = classEnd(ms, p);
            int previous = (s == ms->srcInit) ? '\0' : *(s - 1);
            if (matchBracketClass(static_cast<unsigned char>(previous), p, ep - 1) ||
                !matchBracketClass(static_cast<unsigned char>(*s), p, ep - 1))
                return nullptr;
            p = ep;
            goto init;
        }
        default:
            if (std::isdigit(static_cast<unsigned char>(*(p + 1)))) {
                s = matchCapture(ms, s, static_cast<unsigned char>(*(p + 1)));
                if (s == nullptr) return nullptr;
                p += 2;
                goto init;
            }
            break;  // an ordinary escaped class: the default below
        }
        break;
    case '\0':
        return s;  // end of pattern
    case '$':
        if (*(p + 1) == '\0') return (s == ms->srcEnd) ? s : nullptr;
        break;
    default:
        break;
    }
    const char* ep = classEnd(ms, p);
    int m = s < ms->srcEnd && singleMatch(static_cast<unsigned char>(*s), p, ep);
    switch (*ep) {
    case '?': {
        const char* res;
        if (m && ((res = match(ms, s + 1, ep + 1)) != nullptr)) return res;
        p = ep + 1;
        goto init;
    }
    case '*':
        return maxExpand(ms, s, p, ep);
    case '+':
        return m ? maxExpand(ms, s + 1, p, ep) : nullptr;
    case '-':
        return minExpand(ms, s, p, ep);
    default:
        if (!m) return nullptr;
        s++;
        p = ep;
        goto init;
    }
}

// Every nested match counts towards the depth limit.
const char* match(MatchState* ms, const char* s, const char* p) {
    if (++ms->depth > kMaxMatchDepth)
        luaL_error(ms->L, "pattern too complex for %s (more than %d nested items)", ms->function, kMaxMatchDepth);
    const char* res = doMatch(ms, s, p);
    ms->depth--;
    return res;
}

// Plain search for `l2` bytes in `l1`, charged as it goes.
const char* findPlain(MatchState* ms, const char* s1, size_t l1, const char* s2, size_t l2) {
    if (l2 == 0) return s1;  // the empty string is everywhere
    if (l2 > l1) return nullptr;
    const char* end = s1 + (l1 - l2) + 1;
    const long long costPerTry = 1 + static_cast<long long>(l2 / 64);
    for (const char* at = s1; at < end; ++at) {
        ms->steps += costPerTry;
        if (ms->steps >= kStepsPerCharge) chargeRemainingSteps(ms);
        if (*at == *s2 && std::memcmp(at + 1, s2 + 1, l2 - 1) == 0) return at;
    }
    return nullptr;
}

void startMatch(MatchState* ms, lua_State* L, const char* function, const char* s, size_t ls) {
    ms->L = L;
    ms->function = function;
    ms->srcInit = s;
    ms->srcEnd = s + ls;
    ms->level = 0;
    ms->depth = 0;
    ms->steps = 0;
}

void pushOneCapture(MatchState* ms, int i, const char* s, const char* e) {
    if (i >= ms->level) {
        if (i == 0) lua_pushlstring(ms->L, s, e - s);  // the whole match
        else luaL_error(ms->L, "invalid capture index");
    } else {
        long l = ms->capture[i].len;
        if (l == kCapUnfinished) luaL_error(ms->L, "unfinished capture");
        if (l == kCapPosition) lua_pushinteger(ms->L, ms->capture[i].init - ms->srcInit + 1);
        else lua_pushlstring(ms->L, ms->capture[i].init, l);
    }
}

int pushCaptures(MatchState* ms, const char* s, const char* e) {
    int nlevels = (ms->level == 0 && s) ? 1 : ms->level;
    luaL_checkstack(ms->L, nlevels, "too many captures");
    for (int i = 0; i < nlevels; i++) pushOneCapture(ms, i, s, e);
    return nlevels;  // number of strings pushed
}

// A position counted from the end when negative.
ptrdiff_t relativePosition(ptrdiff_t pos, size_t len) {
    if (pos < 0) pos += static_cast<ptrdiff_t>(len) + 1;
    return (pos >= 0) ? pos : 0;
}

int findOrMatch(lua_State* L, bool find, const char* function) {
    size_t l1, l2;
    const char* s = luaL_checklstring(L, 1, &l1);
    const char* p = luaL_checklstring(L, 2, &l2);
    ptrdiff_t init = relativePosition(luaL_optinteger(L, 3, 1), l1) - 1;
    if (init < 0) init = 0;
    else if (static_cast<size_t>(init) > l1) init = static_cast<ptrdiff_t>(l1);
    MatchState ms;
    startMatch(&ms, L, function, s, l1);
    if (find && (lua_toboolean(L, 4) || std::strpbrk(p, kSpecials) == nullptr)) {
        const char* s2 = findPlain(&ms, s + init, l1 - init, p, l2);
        chargeRemainingSteps(&ms);
        if (s2) {
            lua_pushinteger(L, s2 - s + 1);
            lua_pushinteger(L, s2 - s + l2);
            return 2;
        }
    } else {
        int anchor = (*p == '^') ? (p++, 1) : 0;
        const char* s1 = s + init;
        do {
            ms.level = 0;
            const char* res = match(&ms, s1, p);
            if (res != nullptr) {
                chargeRemainingSteps(&ms);
                if (find) {
                    lua_pushinteger(L, s1 - s + 1);  // start
                    lua_pushinteger(L, res - s);     // end
                    return pushCaptures(&ms, nullptr, nullptr) + 2;
                }
                return pushCaptures(&ms, s1, res);
            }
        } while (s1++ < ms.srcEnd && !anchor);
        chargeRemainingSteps(&ms);
    }
    lua_pushnil(L);  // not found
    return 1;
}

int boundedFind(lua_State* L) {
    return findOrMatch(L, true, "string.find");
}

int boundedMatch(lua_State* L) {
    return findOrMatch(L, false, "string.match");
}

// The iterator of gmatch: upvalues are the subject, the pattern and where
// the next search starts.
int gmatchStep(lua_State* L) {
    size_t ls;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
    const char* p = lua_tostring(L, lua_upvalueindex(2));
    MatchState ms;
    startMatch(&ms, L, "string.gmatch", s, ls);
    for (const char* src = s + static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(3))); src <= ms.srcEnd; src++) {
        ms.level = 0;
        const char* e = match(&ms, src, p);
        if (e != nullptr) {
            chargeRemainingSteps(&ms);
            lua_Integer newStart = e - s;
            if (e == src) newStart++;  // an empty match: go at least one position on
            lua_pushinteger(L, newStart);
            lua_replace(L, lua_upvalueindex(3));
            return pushCaptures(&ms, src, e);
        }
    }
    chargeRemainingSteps(&ms);
    return 0;  // not found
}

int boundedGmatch(lua_State* L) {
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, gmatchStep, 3);
    return 1;
}

void addReplacementString(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
    size_t l;
    const char* news = lua_tolstring(ms->L, 3, &l);
    for (size_t i = 0; i < l; i++) {
        if (news[i] != kEscape) {
            luaL_addchar(b, news[i]);
        } else {
            i++;  // skip the escape
            if (!std::isdigit(static_cast<unsigned char>(news[i]))) {
                luaL_addchar(b, news[i]);
            } else if (news[i] == '0') {
                luaL_addlstring(b, s, e - s);
            } else {
                pushOneCapture(ms, news[i] - '1', s, e);
                luaL_addvalue(b);  // add the capture to the result
            }
        }
    }
}

void addReplacement(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
    lua_State* L = ms->L;
    switch (lua_type(L, 3)) {
    case LUA_TNUMBER:
    case LUA_TSTRING:
        addReplacementString(ms, b, s, e);
        return;
    case LUA_TFUNCTION: {
        lua_pushvalue(L, 3);
        int n = pushCaptures(ms, s, e);
        lua_call(L, n, 1);
        break;
    }
    case LUA_TTABLE:
        pushOneCapture(ms, 0, s, e);
        lua_gettable(L, 3);
        break;
    }
    if (!lua_toboolean(L, -1)) {  // nil or false: keep the original text
        lua_pop(L, 1);
        lua_pushlstring(L, s, e - s);
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(b);  // add the result to the accumulator
}

int boundedGsub(lua_State* L) {
    size_t srcl;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checkstring(L, 2);
    int tr = lua_type(L, 3);
    int maxS = luaL_optint(L, 4, static_cast<int>(srcl) + 1);
    int anchor = (*p == '^') ? (p++, 1) : 0;
    int n = 0;
    luaL_argcheck(L, tr == LUA_TNUMBER || tr == LUA_TSTRING || tr == LUA_TFUNCTION || tr == LUA_TTABLE, 3,
                  "string/function/table expected");
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    MatchState ms;
    startMatch(&ms, L, "string.gsub", src, srcl);
    while (n < maxS) {
        ms.level = 0;
        const char* e = match(&ms, src, p);
        if (e) {
            n++;
            addReplacement(&ms, &b, src, e);
        }
        if (e && e > src) src = e;  // non-empty match: skip it
        else if (src < ms.srcEnd) luaL_addchar(&b, *src++);
        else break;
        if (anchor) break;
    }
    chargeRemainingSteps(&ms);
    luaL_addlstring(&b, src, ms.srcEnd - src);
    luaL_pushresult(&b);
    lua_pushinteger(L, n);  // number of substitutions
    return 2;
}

// string.rep with a cap on the result: Lua's own repeats even an empty
// string n times, which for a large n never ends. The loop and the copying
// are charged before they start.
int boundedRep(lua_State* L) {
    size_t l;
    const char* s = luaL_checklstring(L, 1, &l);
    lua_Number n = luaL_checknumber(L, 2);
    if (l == 0 || n < 1) {
        lua_pushliteral(L, "");
        return 1;
    }
    if (static_cast<double>(l) * n > kMaxRepBytes)
        return luaL_error(L, "string.rep: the result would be longer than %d MB", static_cast<int>(kMaxRepBytes) >> 20);
    const long long count = static_cast<long long>(n);
    chargeScriptWork(L, count + count * static_cast<long long>(l) / 16, "string.rep");
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (long long i = 0; i < count; i++) luaL_addlstring(&b, s, l);
    luaL_pushresult(&b);
    return 1;
}

const luaL_Reg kBoundedStringFunctions[] = {
    {"find", boundedFind},
    {"match", boundedMatch},
    {"gmatch", boundedGmatch},
    {"gsub", boundedGsub},
    {"rep", boundedRep},
    {nullptr, nullptr},
};

}  // namespace

void installBoundedStringFunctions(lua_State* state, int stringTable) {
    for (const luaL_Reg* entry = kBoundedStringFunctions; entry->name; ++entry) {
        lua_pushcfunction(state, entry->func);
        lua_setfield(state, stringTable, entry->name);
    }
}
