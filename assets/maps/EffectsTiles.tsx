<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="EffectsTiles" tilewidth="32" tileheight="32" tilecount="4" columns="4">
 <image source="EffectsTiles.png" width="128" height="32"/>
 <tile id="3">
  <objectgroup draworder="index" id="2">
   <object id="1" x="4" y="6" width="24" height="22"/>
  </objectgroup>
 </tile>
</tileset>
