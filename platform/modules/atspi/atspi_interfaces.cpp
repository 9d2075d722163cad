/*
 * Holds the introspection XML and the role names that the module answers with. The first call to
 * either interface getter parses its XML block into GDBus descriptions and keeps them, so later
 * calls return the same pointers. The object interfaces and the cache interface sit in separate
 * blocks, because one getter returns its whole array and the other a single entry. The signatures
 * bind the method code as well: the arguments it unpacks and the replies it builds have to match
 * them. Role names come from a small table that is searched on each lookup.
 */
#include "platform/modules/atspi/atspi_interfaces.h"

#include "platform/a11y/accessible_node.h"

namespace orv::a11y {

namespace {

// The methods and properties served, with the signatures of the AT-SPI 2
// protocol's interface descriptions.
constexpr const char* kInterfacesXml = R"xml(<node>
<interface name="org.a11y.atspi.Accessible">
  <property name="Name" type="s" access="read"/>
  <property name="Description" type="s" access="read"/>
  <property name="Parent" type="(so)" access="read"/>
  <property name="ChildCount" type="i" access="read"/>
  <property name="Locale" type="s" access="read"/>
  <property name="AccessibleId" type="s" access="read"/>
  <property name="HelpText" type="s" access="read"/>
  <method name="GetChildAtIndex"><arg direction="in" type="i"/><arg direction="out" type="(so)"/></method>
  <method name="GetChildren"><arg direction="out" type="a(so)"/></method>
  <method name="GetIndexInParent"><arg direction="out" type="i"/></method>
  <method name="GetRelationSet"><arg direction="out" type="a(ua(so))"/></method>
  <method name="GetRole"><arg direction="out" type="u"/></method>
  <method name="GetRoleName"><arg direction="out" type="s"/></method>
  <method name="GetLocalizedRoleName"><arg direction="out" type="s"/></method>
  <method name="GetState"><arg direction="out" type="au"/></method>
  <method name="GetAttributes"><arg direction="out" type="a{ss}"/></method>
  <method name="GetApplication"><arg direction="out" type="(so)"/></method>
  <method name="GetInterfaces"><arg direction="out" type="as"/></method>
</interface>
<interface name="org.a11y.atspi.Application">
  <property name="ToolkitName" type="s" access="read"/>
  <property name="Version" type="s" access="read"/>
  <property name="AtspiVersion" type="s" access="read"/>
  <property name="Id" type="i" access="readwrite"/>
  <method name="GetLocale"><arg direction="in" type="u"/><arg direction="out" type="s"/></method>
  <method name="RegisterEventListener"><arg direction="in" type="s"/></method>
  <method name="DeregisterEventListener"><arg direction="in" type="s"/></method>
  <method name="GetApplicationBusAddress"><arg direction="out" type="s"/></method>
</interface>
<interface name="org.a11y.atspi.Component">
  <method name="Contains"><arg direction="in" type="i"/><arg direction="in" type="i"/><arg direction="in" type="u"/><arg direction="out" type="b"/></method>
  <method name="GetAccessibleAtPoint"><arg direction="in" type="i"/><arg direction="in" type="i"/><arg direction="in" type="u"/><arg direction="out" type="(so)"/></method>
  <method name="GetExtents"><arg direction="in" type="u"/><arg direction="out" type="(iiii)"/></method>
  <method name="GetPosition"><arg direction="in" type="u"/><arg direction="out" type="i"/><arg direction="out" type="i"/></method>
  <method name="GetSize"><arg direction="out" type="i"/><arg direction="out" type="i"/></method>
  <method name="GetLayer"><arg direction="out" type="u"/></method>
  <method name="GetMDIZOrder"><arg direction="out" type="n"/></method>
  <method name="GrabFocus"><arg direction="out" type="b"/></method>
  <method name="GetAlpha"><arg direction="out" type="d"/></method>
</interface>
<interface name="org.a11y.atspi.Action">
  <property name="NActions" type="i" access="read"/>
  <method name="GetDescription"><arg direction="in" type="i"/><arg direction="out" type="s"/></method>
  <method name="GetName"><arg direction="in" type="i"/><arg direction="out" type="s"/></method>
  <method name="GetLocalizedName"><arg direction="in" type="i"/><arg direction="out" type="s"/></method>
  <method name="GetKeyBinding"><arg direction="in" type="i"/><arg direction="out" type="s"/></method>
  <method name="GetActions"><arg direction="out" type="a(sss)"/></method>
  <method name="DoAction"><arg direction="in" type="i"/><arg direction="out" type="b"/></method>
</interface>
<interface name="org.a11y.atspi.Selection">
  <property name="NSelectedChildren" type="i" access="read"/>
  <method name="GetSelectedChild"><arg direction="in" type="i"/><arg direction="out" type="(so)"/></method>
  <method name="SelectChild"><arg direction="in" type="i"/><arg direction="out" type="b"/></method>
  <method name="DeselectSelectedChild"><arg direction="in" type="i"/><arg direction="out" type="b"/></method>
  <method name="IsChildSelected"><arg direction="in" type="i"/><arg direction="out" type="b"/></method>
  <method name="SelectAll"><arg direction="out" type="b"/></method>
  <method name="ClearSelection"><arg direction="out" type="b"/></method>
  <method name="DeselectChild"><arg direction="in" type="i"/><arg direction="out" type="b"/></method>
</interface>
<interface name="org.a11y.atspi.Value">
  <property name="MinimumValue" type="d" access="read"/>
  <property name="MaximumValue" type="d" access="read"/>
  <property name="MinimumIncrement" type="d" access="read"/>
  <property name="CurrentValue" type="d" access="readwrite"/>
  <property name="Text" type="s" access="read"/>
</interface>
<interface name="org.a11y.atspi.Text">
  <property name="CharacterCount" type="i" access="read"/>
  <property name="CaretOffset" type="i" access="read"/>
  <method name="GetText"><arg direction="in" type="i"/><arg direction="in" type="i"/><arg direction="out" type="s"/></method>
  <method name="GetCharacterAtOffset"><arg direction="in" type="i"/><arg direction="out" type="i"/></method>
  <method name="GetStringAtOffset"><arg direction="in" type="i"/><arg direction="in" type="u"/><arg direction="out" type="s"/><arg direction="out" type="i"/><arg direction="out" type="i"/></method>
  <method name="GetTextAtOffset"><arg direction="in" type="i"/><arg direction="in" type="u"/><arg direction="out" type="s"/><arg direction="out" type="i"/><arg direction="out" type="i"/></method>
  <method name="GetNSelections"><arg direction="out" type="i"/></method>
  <method name="GetDefaultAttributes"><arg direction="out" type="a{ss}"/></method>
  <method name="GetAttributeRun"><arg direction="in" type="i"/><arg direction="in" type="b"/><arg direction="out" type="a{ss}"/><arg direction="out" type="i"/><arg direction="out" type="i"/></method>
</interface>
</node>)xml";

// One item is a struct of three pairs of bus name and object path, two integers, a string list, a
// string, an unsigned number, another string and an array of unsigned numbers. The block is kept
// apart from the one above so that served_interfaces does not list the cache among the interfaces
// of accessible objects.
constexpr const char* kCacheXml = R"xml(<node>
<interface name="org.a11y.atspi.Cache">
  <method name="GetItems"><arg direction="out" type="a((so)(so)(so)iiassusau)"/></method>
</interface>
</node>)xml";

// Pairs a role number with its spelling. The name points at a string literal, so it needs no
// freeing and stays valid after the lookup.
struct RoleName {
    uint32_t role;
    const char* name;
};

// A role that has no row here is reported as "unknown", so a new role needs a row as well as its
// constant. The order of rows does not matter while each role appears once; with a duplicate, the
// earlier row would win.
constexpr RoleName kRoleNames[] = {
    {kRoleAlert, "alert"},
    {kRoleCheckMenuItem, "check menu item"},
    {kRoleFrame, "frame"},
    {kRoleLabel, "label"},
    {kRoleList, "list"},
    {kRoleListItem, "list item"},
    {kRoleMenu, "menu"},
    {kRoleMenuBar, "menu bar"},
    {kRoleMenuItem, "menu item"},
    {kRolePanel, "panel"},
    {kRoleProgressBar, "progress bar"},
    {kRolePushButton, "push button"},
    {kRoleSeparator, "separator"},
    {kRoleSlider, "slider"},
    {kRoleApplication, "application"},
    {kRoleDocumentFrame, "document frame"},
};

}  // namespace

// Parsing happens on the first call only, and the language makes the initialisation of a local
// static run once even if threads race for it. The node info is never released, which keeps the
// array and its descriptions valid for later callers; they must not free or unref them. The block
// has to stay well-formed introspection XML, because node is used straight away.
GDBusInterfaceInfo** served_interfaces() {
    static GDBusNodeInfo* const node = g_dbus_node_info_new_for_xml(kInterfacesXml, nullptr);
    return node->interfaces;
}

// Entry 0 is the cache interface because its block declares exactly one. An interface added to
// that block would not be returned from here.
GDBusInterfaceInfo* cache_interface() {
    static GDBusNodeInfo* const node = g_dbus_node_info_new_for_xml(kCacheXml, nullptr);
    return node->interfaces[0];
}

// Stops at the first row whose number matches, so kRolePushButton gives "push button". The
// fallback means the result is never null, and GetRoleName can pack it as a string without a test.
const char* role_name(uint32_t role) {
    for (const RoleName& r : kRoleNames)
        if (r.role == role) return r.name;
    return "unknown";
}

}  // namespace orv::a11y
