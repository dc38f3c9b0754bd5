// Runs before the module starts (--pre-js): the player's data folder, where the game keeps its
// saves, options, preferences and local achievements under the same names as on Linux
// (~/.local/share/quillow), lives in IndexedDB. It is read in before main() and written back a
// moment after files change, and when the page is hidden or left.
var Module = typeof Module !== "undefined" ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function quillowMountDataFolder() {
  const folder = "/home/web_user/.local/share/quillow";
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("quillow-data");
  FS.syncfs(true, function (error) {
    if (error) console.warn("quillow: the saved data could not be read from IndexedDB: " + error);
    removeRunDependency("quillow-data");
  });
  let syncing = false;
  let again = false;
  const writeBack = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn("quillow: the data could not be written to IndexedDB: " + error);
      if (again) { again = false; writeBack(); }
      else if (Module.onDataPersisted) Module.onDataPersisted();
    });
  };
  Module.quillowPersist = writeBack;
  // IDBFS only writes what changed since its last pass, so a pass every half second is cheap.
  setInterval(writeBack, 500);
  document.addEventListener("visibilitychange", function () { if (document.hidden) writeBack(); });
  window.addEventListener("pagehide", writeBack);
});
